/*
 * PlayForward stores the start time and applies the start value; each Update then derives the
 * progress from the clock instead of summing steps, eases it and passes it to the subclass's
 * Apply. The subclasses differ just in the property they write. PlayForward has to run first,
 * since Update does nothing until it sets playing_.
 */
#include "ui/UITweener.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace {

// A little slack for durations written as floats and clocks summed from frame deltas.
constexpr double kTimeSlack = 1e-5;

// Not clamped, so a factor outside 0 to 1 overshoots the end points, as Back eases need.
mirevo::Vec3 LerpVec(mirevo::Vec3 a, mirevo::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void UITweener::PlayForward() {
    startedAt_ = engine().clock().timeAsDouble();
    playing_ = true;
    SetEnabled(true);
    Apply(mirevo::EaseProgress(easeType, 0));
}

void UITweener::Update() {
    if (!playing_) {
        return;
    }
    double elapsed = engine().clock().timeAsDouble() - startedAt_;
    bool reachedEnd = duration <= 0 || elapsed + kTimeSlack >= duration;
    if (loopStyle == LoopStyle::Once) {
        if (!reachedEnd) {
            Apply(mirevo::EaseProgress(easeType, static_cast<float>(elapsed / duration)));
            return;
        }
        Apply(mirevo::EaseProgress(easeType, 1));
        // The tween is already stopped when the listeners run, so one of them can call PlayForward
        // again without its restart being undone here.
        playing_ = false;
        SetEnabled(false);
        onFinished.Invoke();
        return;
    }
    // A repeating tween without a length rests on its end value and keeps playing; this also
    // avoids the division by zero below.
    if (duration <= 0) {
        Apply(mirevo::EaseProgress(easeType, 1));
        return;
    }
    double cycles = elapsed / duration;
    double t = cycles - std::floor(cycles);
    // Odd cycles run backwards: with duration 2 and 2.5 s elapsed, cycles is 1.25, t is 0.25 and
    // becomes 0.75.
    if (loopStyle == LoopStyle::PingPong && static_cast<int64_t>(std::floor(cycles)) % 2 == 1) {
        t = 1 - t;
    }
    Apply(mirevo::EaseProgress(easeType, static_cast<float>(t)));
}

void UITweenColor::Apply(float factor) {
    if (auto* graphic = GetComponent<mirevo::Graphic>()) {
        graphic->color = mirevo::Color::Lerp(from, to, factor);
    }
}

void UITweenPosition::Apply(float factor) {
    gameObject().SetLocalPosition(LerpVec(from, to, factor));
}

void UITweenScale::Apply(float factor) {
    gameObject().SetLocalScale(LerpVec(from, to, factor));
}
