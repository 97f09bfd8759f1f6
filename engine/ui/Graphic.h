#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UiGeometry.h"

namespace mirevo {

class RectTransform;
class UiPainter;

/// Something a canvas draws in its object's rectangle: the base of Image and Text. Graphics draw in
/// sibling order, children after their parent; the topmost one under a pointer with raycastTarget set
/// receives it (see EventSystem).
class Graphic : public Component {
public:
    /// Multiplies what is drawn; alpha 0 draws nothing but still catches pointers.
    Color color;
    /// Whether pointers hit this graphic; when false they pass through to what is below.
    bool raycastTarget = true;
    /// Draws in grey: images from a grey copy of their texture, texts in the grey of their colours.
    bool grey = false;

    /// Its object's rectangle, added if there is none yet.
    RectTransform& rectTransform();

    /// The colour a selectable's transition lays over `color` (normal, pressed, disabled, …).
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// `c` as it is drawn: times the tint, and greyed if `grey` is set.
    Color Shade(Color c) const;

    void Awake() override;

    /// Called by the layout pass before drawing, with the rectangle and the output pixels per canvas unit.
    virtual void Prepare(const Rect& /*rect*/, float /*pixelsPerUnit*/) {}
    /// Where it draws, in local space; the rectangle unless it draws outside it (overflowing text).
    virtual Rect DrawBounds(const Rect& rect) const { return rect; }
    /// Adds its quads, in local space.
    virtual void Paint(UiPainter& painter, const Rect& rect) const = 0;

protected:
    Graphic() = default;

private:
    RectTransform* rect_ = nullptr;
    Color tint_;
};

}  // namespace mirevo
