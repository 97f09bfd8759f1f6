#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/VoidEvent.h"

/// Reports pointer presses and releases on its object, and flags the frame of a press.
class ButtonDown : public mirevo::Component,
                   public mirevo::PointerDownHandler,
                   public mirevo::PointerUpHandler {
public:
    /// Raised on every press, also a second one without a release between.
    VoidEvent onButtonDown;
    VoidEvent onButtonUp;
    /// True from a press until the end of that frame.
    bool isButtonDown = false;
    /// False between a press and its release.
    bool isButtonUp = true;

    void OnPointerDown(mirevo::PointerEventData&) override;
    void OnPointerUp(mirevo::PointerEventData&) override;
    /// The end of the frame for the press flag: late updates run after every update has seen it.
    void LateUpdate() override;
};
