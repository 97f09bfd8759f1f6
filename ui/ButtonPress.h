#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/VoidEvent.h"

/// Press and hold on its object: the hold event repeats once a frame while the pointer is down, the
/// frame of the press included, with no initial delay.
class ButtonPress : public mirevo::Component,
                    public mirevo::PointerDownHandler,
                    public mirevo::PointerUpHandler,
                    public mirevo::PointerExitHandler {
public:
    /// Every frame while held, after the frame's updates.
    VoidEvent m_voidEvent;
    /// On release and on the pointer leaving, so a finger that slides off and is lifted raises it twice.
    VoidEvent m_ExitEvent;
    VoidEvent OnDownEvent;
    bool isDown = false;
    bool isPress = false;

    /// True only within the frame of a press.
    bool IsDown() const { return isDown; }
    bool IsPress() const { return isPress; }

    void OnPointerDown(mirevo::PointerEventData&) override;
    void OnPointerUp(mirevo::PointerEventData&) override;
    void OnPointerExit(mirevo::PointerEventData&) override;
    /// Raises the hold event, then ends the press frame: late updates run after every update.
    void LateUpdate() override;
};
