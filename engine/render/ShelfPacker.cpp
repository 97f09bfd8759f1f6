#include "engine/render/ShelfPacker.h"

namespace mirevo {

bool ShelfPacker::Place(int w, int h, int& x, int& y) {
    // A shelf takes rectangles up to a third shorter than itself; anything else opens a new shelf.
    for (Shelf& shelf : shelves_) {
        if (h <= shelf.height && h * 3 >= shelf.height * 2 && shelf.x + w + padding_ <= size_) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w + padding_;
            return true;
        }
    }
    if (nextY_ + h + padding_ > size_ || w + padding_ * 2 > size_) {
        return false;
    }
    shelves_.push_back({nextY_, h, padding_ + w + padding_});
    x = padding_;
    y = nextY_;
    nextY_ += h + padding_;
    return true;
}

}  // namespace mirevo
