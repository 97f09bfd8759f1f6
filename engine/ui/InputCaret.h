#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace mirevo {

class InputField;

/// Draws an input field's caret and the underline of an input method's composition over the field's
/// text. The field makes it, as a child of its text object with the text's rectangle.
class InputCaret : public Graphic {
public:
    Handle<InputField> field;

    InputCaret() { raycastTarget = false; }
    void Paint(UiPainter& painter, const Rect& rect) const override;
};

}  // namespace mirevo
