#pragma once

#include <cstddef>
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

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    /// The local point Apply maps to `world`; false for a frame with a zero scale.
    bool Unapply(Vec2 world, Vec2& local) const {
        float rx = world.x - tx;
        float ry = world.y - ty;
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
/// moving it.
class FrameCache {
public:
    FrameCache() { entries_.reserve(kCapacity); }

    /// Forgets every frame; game code may have moved any object since.
    void Clear() {
        entries_.clear();
        last_ = 0;
    }
    /// The frame children of `parent` live in; the identity for none. Valid until the next call.
    const Frame2D& Of(const SceneObject* parent) {
        if (parent == nullptr) {
            return identity_;
        }
        if (last_ < entries_.size() && entries_[last_].first == parent) {
            return entries_[last_].second;
        }
        return Find(*parent);
    }
    /// An object's own frame.
    Frame2D OfObject(const SceneObject& object);

private:
    static constexpr size_t kCapacity = 32;
    const Frame2D& Find(const SceneObject& parent);
    std::vector<std::pair<const SceneObject*, Frame2D>> entries_;
    size_t last_ = 0;
    Frame2D identity_;
    Frame2D overflow_;  // returned by Of when the cache is full
};

}  // namespace mirevo
