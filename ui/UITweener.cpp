#include "ui/UITweener.h"

#include <cmath>

// tweeny uses the fixed-width integer types without including their header.
#include <tweeny/easing.h>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace {

// A little slack for durations written as floats and clocks summed from frame deltas.
constexpr double kTimeSlack = 1e-5;

mirevo::Vec3 LerpVec(mirevo::Vec3 a, mirevo::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

float UITweener::Evaluate(mirevo::Ease ease, float t) {
    using E = tweeny::easing;
    using mirevo::Ease;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

void UITweener::PlayForward() {
    startedAt_ = engine().clock().timeAsDouble();
    playing_ = true;
    SetEnabled(true);
    Apply(Evaluate(easeType, 0));
}

void UITweener::Update() {
    if (!playing_) {
        return;
    }
    double elapsed = engine().clock().timeAsDouble() - startedAt_;
    bool reachedEnd = duration <= 0 || elapsed + kTimeSlack >= duration;
    if (loopStyle == LoopStyle::Once) {
        if (!reachedEnd) {
            Apply(Evaluate(easeType, static_cast<float>(elapsed / duration)));
            return;
        }
        Apply(Evaluate(easeType, 1));
        playing_ = false;
        SetEnabled(false);
        onFinished.Invoke();
        return;
    }
    if (duration <= 0) {
        Apply(Evaluate(easeType, 1));
        return;
    }
    double cycles = elapsed / duration;
    double t = cycles - std::floor(cycles);
    if (loopStyle == LoopStyle::PingPong && static_cast<int64_t>(std::floor(cycles)) % 2 == 1) {
        t = 1 - t;
    }
    Apply(Evaluate(easeType, static_cast<float>(t)));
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
