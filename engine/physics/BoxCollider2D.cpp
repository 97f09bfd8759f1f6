/*
 * Stores the box's local size and offset, requesting a shape rebuild only when a value differs.
 */
#include "engine/physics/BoxCollider2D.h"

namespace mirevo {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ != size) {
        size_ = size;
        ShapeChanged();
    }
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    if (offset_ != offset) {
        offset_ = offset;
        ShapeChanged();
    }
}

}  // namespace mirevo
