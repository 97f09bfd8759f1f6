#pragma once

#include "engine/physics/Collider2D.h"

namespace mirevo {

/// An axis-aligned box in its object's frame.
class BoxCollider2D : public Collider2D {
public:
    /// In the object's local units; the world size is size × the object's lossy scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    /// Centre of the box relative to the object's origin, in local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    Vec2 LocalCenter() const override { return offset_; }
    Vec2 LocalSize() const override { return size_; }

private:
    Vec2 size_{1, 1};
    Vec2 offset_;
};

}  // namespace mirevo
