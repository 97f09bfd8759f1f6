/*
 * Turns pointer callbacks into events and flags.
 */
#include "ui/ButtonDown.h"

#include "engine/core/Engine.h"

void ButtonDown::OnPointerDown(mirevo::PointerEventData&) {
    engine().log().Info("OnPointerDown");
    // A second press without a release between raises the event but does not set isButtonDown
    // again.
    if (isButtonUp) {
        isButtonDown = true;
        isButtonUp = false;
    }
    onButtonDown.Invoke();
}

void ButtonDown::OnPointerUp(mirevo::PointerEventData&) {
    isButtonDown = false;
    isButtonUp = true;
    onButtonUp.Invoke();
}

void ButtonDown::LateUpdate() {
    isButtonDown = false;
}
