#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace mirevo {

namespace {

// The progress tween runs over this many ticks; its easing is sampled at 1/10000 of the duration.
constexpr uint16_t kProgressTicks = 10000;
// A tween due within this of its end is complete, so summed frame deltas never leave one a hair short.
constexpr double kEndSlack = 1e-6;

}  // namespace

void TweenSystem::SetEasing(tweeny::tween<float>& progress, Ease ease) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            progress.via(E::linear);
            break;
        case Ease::InQuad:
            progress.via(E::quadraticIn);
            break;
        case Ease::OutQuad:
            progress.via(E::quadraticOut);
            break;
        case Ease::InOutQuad:
            progress.via(E::quadraticInOut);
            break;
        case Ease::InCubic:
            progress.via(E::cubicIn);
            break;
        case Ease::OutCubic:
            progress.via(E::cubicOut);
            break;
        case Ease::InOutCubic:
            progress.via(E::cubicInOut);
            break;
        case Ease::InSine:
            progress.via(E::sinusoidalIn);
            break;
        case Ease::OutSine:
            progress.via(E::sinusoidalOut);
            break;
        case Ease::InOutSine:
            progress.via(E::sinusoidalInOut);
            break;
        case Ease::InBack:
            progress.via(E::backIn);
            break;
        case Ease::OutBack:
            progress.via(E::backOut);
            break;
        case Ease::InOutBack:
            progress.via(E::backInOut);
            break;
        case Ease::OutBounce:
            progress.via(E::bounceOut);
            break;
        case Ease::OutElastic:
            progress.via(E::elasticOut);
            break;
    }
}

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Start(Engine& engine, Property property, SceneObject* object, Renderer* renderer,
                         Vec3 toVector, Color toColor, float seconds) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().progress = tweeny::from(0.0f).to(1.0f).during(kProgressTicks);
    }
    Slot& slot = slots_[index];
    slot.alive = true;
    slot.started = false;
    slot.property = property;
    slot.object = object;
    slot.renderer = renderer;
    slot.toVector = toVector;
    slot.toColor = toColor;
    slot.createdAt = engine.clock().timeAsDouble();
    slot.delay = 0;
    slot.duration = std::max(0.0f, seconds);
    slot.onComplete = nullptr;
    SetEasing(slot.progress, Ease::OutQuad);
    ++active_;
    return Tween(this, index, slot.generation);
}

TweenSystem::Slot* TweenSystem::Resolve(const Tween& handle) {
    if (handle.system_ != this || handle.index_ >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[handle.index_];
    return slot.alive && slot.generation == handle.generation_ ? &slot : nullptr;
}

bool TweenSystem::TargetAlive(const Slot& slot) const {
    return slot.property == Property::Color ? static_cast<bool>(slot.renderer)
                                            : static_cast<bool>(slot.object);
}

void TweenSystem::Capture(Slot& slot) {
    slot.started = true;
    switch (slot.property) {
        case Property::Scale:
            slot.fromVector = slot.object->localScale();
            break;
        case Property::Position:
            slot.fromVector = slot.object->localPosition();
            break;
        case Property::Color:
            slot.fromColor = slot.renderer->color;
            break;
    }
}

void TweenSystem::Apply(Slot& slot, float eased) {
    switch (slot.property) {
        case Property::Scale:
            slot.object->SetLocalScale(slot.fromVector + (slot.toVector - slot.fromVector) * eased);
            break;
        case Property::Position:
            slot.object->SetLocalPosition(slot.fromVector + (slot.toVector - slot.fromVector) * eased);
            break;
        case Property::Color:
            slot.renderer->color = Color::Lerp(slot.fromColor, slot.toColor, eased);
            break;
    }
}

void TweenSystem::Finish(uint32_t index, bool callComplete) {
    Slot& slot = slots_[index];
    std::function<void()> callback = std::move(slot.onComplete);
    slot.onComplete = nullptr;
    slot.alive = false;
    slot.object.Reset();
    slot.renderer.Reset();
    ++slot.generation;
    free_.push_back(index);
    --active_;
    if (callComplete && callback) {
        callback();
    }
}

void TweenSystem::OnTweens(Engine& engine, float) {
    double now = engine.clock().timeAsDouble();
    // Index loop: a completion may start tweens, which may grow the slots.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].alive) {
            continue;
        }
        if (!TargetAlive(slots_[i])) {
            Finish(i, false);
            continue;
        }
        Slot& slot = slots_[i];
        double t = now - slot.createdAt - slot.delay;
        if (t < 0) {
            continue;
        }
        if (!slot.started) {
            Capture(slot);
        }
        if (t >= slot.duration - kEndSlack) {
            Apply(slot, 1.0f);
            Finish(i, true);
            continue;
        }
        Apply(slot, slot.progress.seek(static_cast<float>(t / slot.duration), true));
    }
}

}  // namespace mirevo
