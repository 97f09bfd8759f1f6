#include "engine/physics/FrameCache.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace mirevo {

bool Frame2D::UnapplyGeneral(float rx, float ry, Vec2& local) const {
    float det = a * d - b * c;
    if (det == 0) {
        return false;
    }
    local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
    return true;
}

Frame2D Frame2D::Then(const SceneObject& child) const {
    float degrees = child.localRotation();
    float cosR = 1;
    float sinR = 0;
    if (degrees != 0) {
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        cosR = std::cos(r);
        sinR = std::sin(r);
    }
    Vec3 s = child.localScale();
    // The child maps p to R·S·p + position; this frame then maps that to the world.
    float m00 = cosR * s.x;
    float m01 = -sinR * s.y;
    float m10 = sinR * s.x;
    float m11 = cosR * s.y;
    Frame2D f;
    f.a = a * m00 + b * m10;
    f.b = a * m01 + b * m11;
    f.c = c * m00 + d * m10;
    f.d = c * m01 + d * m11;
    Vec3 p = child.localPosition();
    Vec2 t = Apply({p.x, p.y});
    f.tx = t.x;
    f.ty = t.y;
    f.rotation = rotation + degrees;
    f.sx = sx * s.x;
    f.sy = sy * s.y;
    return f;
}

const Frame2D& FrameCache::Find(const SceneObject& parent) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == &parent) {
            last_ = i;
            return entries_[i].second;
        }
    }
    Frame2D frame = Of(parent.parent()).Then(parent);
    if (entries_.size() == kCapacity) {
        overflow_ = frame;
        return overflow_;
    }
    last_ = entries_.size();
    entries_.emplace_back(&parent, frame);
    return entries_.back().second;
}

Frame2D FrameCache::OfObject(const SceneObject& object) {
    return Of(object.parent()).Then(object);
}

}  // namespace mirevo
