/*
 * Each later change of the state passes through SetIsOn, which stores it, updates the checkmark
 * and only then tells listeners, so a listener already reads the new value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace mirevo {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowCheckmark();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::Start() {
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace mirevo
