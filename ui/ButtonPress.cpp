/*
 * Turns pointer callbacks into a held state that LateUpdate reads to raise the hold event.
 */
#include "ui/ButtonPress.h"

void ButtonPress::OnPointerDown(mirevo::PointerEventData&) {
    isDown = true;
    isPress = true;
    OnDownEvent.Invoke();
}

void ButtonPress::OnPointerUp(mirevo::PointerEventData&) {
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::OnPointerExit(mirevo::PointerEventData&) {
    // Coming back with the pointer still down does not resume the hold: only a press sets isPress.
    isPress = false;
    m_ExitEvent.Invoke();
}

void ButtonPress::LateUpdate() {
    if (isPress) {
        m_voidEvent.Invoke();
    }
    isDown = false;
}
