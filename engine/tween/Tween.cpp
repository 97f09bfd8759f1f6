/*
 * Forwards calls on small tween handles to the TweenSystem that holds the actual tweens. The
 * factory functions find that system in the engine and start a tween there. Each handle method
 * then resolves its handle to a slot again before touching it, so no slot pointer is kept between
 * calls.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"

namespace mirevo {

namespace {

TweenSystem* Tweens(Engine& engine) {
    TweenSystem* system = engine.GetSystem<TweenSystem>();
    if (system == nullptr) {
        engine.log().Error("a tween was asked for, but the engine has no TweenSystem");
    }
    return system;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    // The null test covers default-made handles, and Resolve gives null for one whose tween is
    // gone. The handle is returned either way, so a chain of setters carries on.
    if (auto* slot = system_ != nullptr ? system_->Resolve(*this) : nullptr) {
        system_->SetDelay(*slot, seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = system_ != nullptr ? system_->Resolve(*this) : nullptr) {
        system_->SetEase(*slot, ease);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* slot = system_ != nullptr ? system_->Resolve(*this) : nullptr) {
        // Replaces a callback set earlier; callbacks do not add up.
        slot->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* slot = system_ != nullptr ? system_->Resolve(*this) : nullptr) {
        system_->Kill(*slot, complete);
    }
}

bool Tween::IsActive() const {
    return system_ != nullptr && system_->Resolve(*this) != nullptr;
}

Tween TweenScale(Engine& engine, SceneObject& target, Vec3 to, float seconds) {
    TweenSystem* system = Tweens(engine);
    // Scale and position act on the scene object, so the renderer is null and the colour argument
    // is an unused default.
    return system != nullptr
               ? system->Start(engine, TweenSystem::Property::Scale, &target, nullptr, to, {}, seconds)
               : Tween();
}

Tween TweenPosition(Engine& engine, SceneObject& target, Vec3 to, float seconds) {
    TweenSystem* system = Tweens(engine);
    return system != nullptr
               ? system->Start(engine, TweenSystem::Property::Position, &target, nullptr, to, {}, seconds)
               : Tween();
}

Tween TweenColor(Engine& engine, Renderer& target, Color to, float seconds) {
    TweenSystem* system = Tweens(engine);
    // Colour belongs to the renderer, so here the object is null and the vector is the unused
    // default.
    return system != nullptr
               ? system->Start(engine, TweenSystem::Property::Color, nullptr, &target, {}, to, seconds)
               : Tween();
}

}  // namespace mirevo
