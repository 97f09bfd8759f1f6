#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace mirevo {

class SceneObject;

/// Where an object puts its children in the world, flattened: world = linear · local + offset, the
/// same transform SceneObject composes one parent at a time.
struct Frame2D {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;
    float rotation = 0;    // degrees
    float sx = 1, sy = 1;  // lossy scale
    bool translationOnly = true;

    bool operator==(const Frame2D&) const = default;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// The local point Apply maps to `world`; false for a frame with a zero scale.
    bool Unapply(Vec2 world, Vec2& local) const {
        float rx = world.x - tx;
        float ry = world.y - ty;
        if (translationOnly) {
            local = {rx, ry};
            return true;
        }
        if (b == 0 && c == 0 && a != 0 && d != 0) {
            local = {rx / a, ry / d};
            return true;
        }
        return UnapplyGeneral(rx, ry, local);
    }
    /// This frame followed by `child`'s local transform: the frame of the child's own children.
    Frame2D Then(const SceneObject& child) const;

private:
    bool UnapplyGeneral(float rx, float ry, Vec2& local) const;
};

/// Frames of the parents bodies live under, computed once per step: thousands of bodies share a
/// handful of parents, and walking each body's chain of parents twice per step would cost more than
/// moving it. Each frame also tells whether it differs from the one the same parent gave the step
/// before, so a body under an unchanged parent can tell it was not moved by comparing local values.
class FrameCache {
public:
    FrameCache() { entries_.reserve(kCapacity); }

    /// A new step: game code may have moved any object since, so every frame is computed again when
    /// first asked for. Parents no body asked about in the last step are forgotten.
    void BeginStep();
    /// The frame children of `parent` live in; the identity for none. Valid until the next call.
    const Frame2D& Of(const SceneObject* parent) {
        bool changed;
        return Of(parent, changed);
    }
    /// The same, with whether it changed since the step before (true for a parent not seen then).
    const Frame2D& Of(const SceneObject* parent, bool& changed) {
        if (parent == nullptr) {
            changed = false;
            return identity_;
        }
        if (last_ < entries_.size() && entries_[last_].parent == parent && entries_[last_].step == step_) {
            changed = entries_[last_].changed;
            return entries_[last_].frame;
        }
        return Find(*parent, changed);
    }
    /// An object's own frame.
    Frame2D OfObject(const SceneObject& object);

private:
    // Past this many parents a frame is computed at each call and always reads as changed, which
    // only costs time: bodies under it then take their objects' positions each step.
    static constexpr size_t kCapacity = 256;
    struct Entry {
        const SceneObject* parent;
        Frame2D frame;
        uint64_t step;  // when the frame was last computed
        bool changed;
    };
    const Frame2D& Find(const SceneObject& parent, bool& changed);
    std::vector<Entry> entries_;
    size_t last_ = 0;
    uint64_t step_ = 1;
    Frame2D identity_;
    Frame2D overflow_;  // returned by Of when the cache is full
};

}  // namespace mirevo
