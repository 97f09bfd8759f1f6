/*
 * Composes the world frames of parents and keeps them for the length of a step. Find serves an
 * entry stamped with the current step; otherwise it recurses through the parent's own parent,
 * appends the local transform with Then, and compares the result with the stored frame to tell
 * whether it changed. BeginStep must run before each step's lookups, since nothing else makes the
 * stamps stale.
 */
#include "engine/physics/FrameCache.h"

#include <algorithm>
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
    f.translationOnly = f.a == 1 && f.b == 0 && f.c == 0 && f.d == 1;
    return f;
}

void FrameCache::BeginStep() {
    // step_ is still the previous step here, so entries computed then survive as the baseline for
    // the change test, and older ones go.
    std::erase_if(entries_, [this](const Entry& e) { return e.step != step_; });
    ++step_;
    last_ = 0;
}

const Frame2D& FrameCache::Find(const SceneObject& parent, bool& changed) {
    Entry* entry = nullptr;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].parent == &parent) {
            last_ = i;
            entry = &entries_[i];
            break;
        }
    }
    if (entry != nullptr && entry->step == step_) {
        changed = entry->changed;
        return entry->frame;
    }
    bool ignored;
    Frame2D frame = Of(parent.parent(), ignored).Then(parent);
    if (entry != nullptr) {
        // The recursion above may have pushed entries and moved last_. The entry pointer still
        // holds, because the constructor reserved kCapacity and the vector never grows past it.
        last_ = static_cast<size_t>(entry - entries_.data());
        entry->changed = !(frame == entry->frame);
        entry->frame = frame;
        entry->step = step_;
        changed = entry->changed;
        return entry->frame;
    }
    changed = true;
    if (entries_.size() == kCapacity) {
        overflow_ = frame;
        return overflow_;
    }
    last_ = entries_.size();
    entries_.push_back({&parent, frame, step_, true});
    return entries_.back().frame;
}

Frame2D FrameCache::OfObject(const SceneObject& object) {
    return Of(object.parent()).Then(object);
}

}  // namespace mirevo
