#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace mirevo {

class Graphic;

/// An on/off switch: a click flips it; its checkmark graphic is drawn only while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear of a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowCheckmark();

    bool isOn_ = false;
};

}  // namespace mirevo
