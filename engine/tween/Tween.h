#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Easing.h"

namespace mirevo {

class Engine;
class Renderer;
class SceneObject;
class TweenSystem;

/// A handle to a tween living in the TweenSystem, usable as long as its engine lives. Every call on a
/// finished, killed or empty handle does nothing, so holders never need to check first.
class Tween {
public:
    Tween() = default;

    /// Seconds of game time before the tween starts; its start value is read when it starts.
    Tween& SetDelay(float seconds);
    /// OutQuad unless set.
    Tween& SetEase(Ease ease);
    /// Called once, right after the tween has set its end value. Not called when killed without completing
    /// or when the target was destroyed.
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween; with `complete` it jumps to its end value and calls its completion first.
    void Kill(bool complete = false);
    /// Still waiting or running.
    bool IsActive() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

using TweenHandle = Tween;

/// Tweens of a target's local scale, local position or colour, from their value when the tween starts.
/// Without a TweenSystem in the engine they are refused (logged) and the handle is empty.
Tween TweenScale(Engine& engine, SceneObject& target, Vec3 to, float seconds);
Tween TweenPosition(Engine& engine, SceneObject& target, Vec3 to, float seconds);
Tween TweenColor(Engine& engine, Renderer& target, Color to, float seconds);

}  // namespace mirevo
