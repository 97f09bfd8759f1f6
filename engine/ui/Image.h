#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"

namespace mirevo {

/// Borders of a 9-sliced picture, in the sprite's pixels: these strips keep their size while the middle
/// stretches.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// The quads of a sprite 9-sliced over `rect`: corners keep their size (border × unitsPerPixel canvas
/// units, shrunk evenly when the rectangle is smaller than two borders), edges stretch one way, the
/// middle both ways. Empty pieces are left out, and the middle too without `fillCenter`. Returns how many
/// quads were written.
int SliceQuads(const Rect& rect, const Sprite& sprite, const SliceBorder& border, float unitsPerPixel,
               bool fillCenter, UiQuad (&out)[9]);

/// A sprite (or, without one, a plain rectangle) drawn over its object's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    /// None draws a rectangle of plain colour.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    /// Simple only: fits the picture inside the rectangle at its own aspect ratio, placed by the pivot.
    bool preserveAspect = false;
    /// Sliced only.
    SliceBorder border;
    bool fillCenter = true;
    /// Sliced only: larger values draw the borders thinner.
    float pixelsPerUnitMultiplier = 1;

    /// Sizes the rectangle to the sprite's pixels (at 100 pixels per unit one pixel is one canvas unit)
    /// and collapses the anchors to their lower-left point, so the size is exactly that.
    void SetNativeSize();

    void Paint(UiPainter& painter, const Rect& rect) const override;
};

}  // namespace mirevo
