#pragma once

#include <vector>

namespace mirevo {

/// Packs rectangles into a square page in rows ("shelves"), with clear pixels around each, so linear
/// filtering at one picture's edge never reaches its neighbour.
class ShelfPacker {
public:
    ShelfPacker(int size, int padding) : size_(size), padding_(padding), nextY_(padding) {}

    /// Where a w × h rectangle goes; false when the page has no room left for it.
    bool Place(int w, int h, int& x, int& y);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };

    int size_;
    int padding_;
    int nextY_;
    std::vector<Shelf> shelves_;
};

}  // namespace mirevo
