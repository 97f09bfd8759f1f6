#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace mirevo {

/// A selectable that raises onClick when pressed and released over it, with no drag between (a drag
/// that a scroll view takes over is not a click).
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace mirevo
