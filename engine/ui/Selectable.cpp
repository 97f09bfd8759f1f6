/*
 * Turns pointer callbacks, enabling and the interactable switch into a tint on a target graphic.
 * The callbacks only set flags and then ask for a transition. The state is worked out from those
 * flags each time, never stored, and its colour is either applied at once or becomes the goal of a
 * fade that Update carries forward frame by frame.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace mirevo {

RectTransform& Selectable::rectTransform() {
    if (rect_ == nullptr) {
        rect_ = &RectTransform::Of(gameObject());
        // The first selectable to get here claims the rectangle; a later one on the same object
        // leaves that link alone.
        if (rect_->selectable_ == nullptr) {
            rect_->selectable_ = this;
        }
    }
    return *rect_;
}

void Selectable::Awake() {
    rectTransform();
}

Graphic* Selectable::Target() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
    return targetGraphic.Get();
}

void Selectable::OnEnable() {
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    // Both flags are cleared before the transition, so the tint jumps to the normal or disabled
    // colour and enabling again doesn't start out pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    ApplyTransition(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ != interactable) {
        interactable_ = interactable;
        // A fade needs Update to advance it, so an inactive selectable takes its new tint at once.
        ApplyTransition(!IsActiveAndEnabled());
    }
}

Selectable::State Selectable::state() const {
    if (!interactable_) {
        return State::Disabled;
    }
    // Pressed outranks the pointer's position: a press that slides off the widget stays Pressed
    // until the pointer goes up.
    if (pointerDown_) {
        return State::Pressed;
    }
    return pointerInside_ ? State::Highlighted : State::Normal;
}

void Selectable::ApplyTransition(bool instant) {
    Graphic* target = Target();
    if (target == nullptr || transition != Transition::ColorTint) {
        return;
    }
    Color wanted = colors.normal;
    switch (state()) {
        case State::Normal:
            break;
        case State::Highlighted:
            wanted = colors.highlighted;
            break;
        case State::Pressed:
            wanted = colors.pressed;
            break;
        case State::Disabled:
            wanted = colors.disabled;
            break;
    }
    float k = colors.colorMultiplier;
    // Alpha is multiplied too: with a multiplier of 1.5 the default disabled colour goes from 0.78
    // to 1 (capped) and its alpha from 0.5 to 0.75.
    wanted = {std::min(wanted.r * k, 1.0f), std::min(wanted.g * k, 1.0f), std::min(wanted.b * k, 1.0f),
              std::min(wanted.a * k, 1.0f)};
    if (instant || colors.fadeDuration <= 0) {
        target->SetTint(wanted);
        fading_ = false;
        return;
    }
    // Starting from the tint shown now, not from the previous state's colour, lets a fade
    // interrupted halfway turn without a jump.
    fadeFrom_ = target->tint();
    fadeTo_ = wanted;
    fadeElapsed_ = 0;
    fading_ = true;
}

void Selectable::Update() {
    if (!fading_) {
        return;
    }
    Graphic* target = targetGraphic.Get();
    if (target == nullptr) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += engine().clock().deltaTime();
    float t = std::min(fadeElapsed_ / colors.fadeDuration, 1.0f);
    target->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    fading_ = t < 1;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition(false);
}

}  // namespace mirevo
