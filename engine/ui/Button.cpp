/*
 * Turns a pointer click into onClick while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace mirevo {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace mirevo
