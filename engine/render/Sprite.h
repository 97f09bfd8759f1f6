#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace mirevo {

/// A rectangle of texture pixels, x right and y down from the texture's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// A picture cut from a texture, pivoted at its centre; pixelsPerUnit maps its pixels to world units.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    Sprite(const Texture& texture, PixelRect rect, float pixelsPerUnit = kDefaultPixelsPerUnit)
        : texture_(&texture), rect_(rect), pixelsPerUnit_(pixelsPerUnit) {}

    int width() const { return rect_.w; }
    int height() const { return rect_.h; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The size drawn at scale 1, in world units.
    Vec2 worldSize() const {
        return {static_cast<float>(rect_.w) / pixelsPerUnit_, static_cast<float>(rect_.h) / pixelsPerUnit_};
    }
    const Texture& texture() const { return *texture_; }
    const PixelRect& rect() const { return rect_; }

private:
    const Texture* texture_;
    PixelRect rect_;
    float pixelsPerUnit_;
};

}  // namespace mirevo
