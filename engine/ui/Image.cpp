/*
 * Turns a rectangle and a sprite into textured quads for the painter and sizes a rectangle to its
 * sprite. Paint picks one of three routes: a white quad without a sprite, up to nine quads from
 * SliceQuads, or a single quad that may be fitted to the sprite's aspect ratio. Each route shades
 * the colour once and passes it along with its quads. Positions are in canvas units with y
 * upwards, while texture rows run downwards, so the v coordinates are flipped against y.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

namespace mirevo {

namespace {

// The canvas units one sprite pixel covers at a sprite's own pixels per unit of 100.
constexpr float kReferencePixelsPerUnit = 100;

}  // namespace

// Cuts the rectangle and the sprite at four positions along each axis and pairs the nine cells
// between them. At unitsPerPixel 0.5 a 20 pixel border becomes a strip 10 units wide.
int SliceQuads(const Rect& rect, const Sprite& sprite, const SliceBorder& border, float unitsPerPixel,
               bool fillCenter, UiQuad (&out)[9]) {
    const Texture& texture = sprite.texture();
    auto tw = static_cast<float>(texture.width());
    auto th = static_cast<float>(texture.height());
    const PixelRect& px = sprite.rect();
    float left = border.left * unitsPerPixel;
    float right = border.right * unitsPerPixel;
    float bottom = border.bottom * unitsPerPixel;
    float top = border.top * unitsPerPixel;
    // A rectangle narrower than both borders shrinks them in proportion, as the art would overlap otherwise.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 units in a width of 20 give k = 0.5, so they become 15 and 5 and
        // the middle column has no width left. The texture cuts below keep the full borders, so
        // the art is squeezed, not cropped.
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    float ys[4] = {rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    float us[4] = {static_cast<float>(px.x) / tw, (static_cast<float>(px.x) + border.left) / tw,
                   (static_cast<float>(px.x + px.w) - border.right) / tw,
                   static_cast<float>(px.x + px.w) / tw};
    // Texture rows run downwards: the lowest strip of the rectangle is the sprite's last rows.
    float vs[4] = {static_cast<float>(px.y + px.h) / th,
                   (static_cast<float>(px.y + px.h) - border.bottom) / th,
                   (static_cast<float>(px.y) + border.top) / th, static_cast<float>(px.y) / th};
    int count = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skipping cells without area means `out` is filled from the front, so only the first
            // `count` entries are valid.
            if ((i == 1 && j == 1 && !fillCenter) || xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) {
                continue;
            }
            // The first v belongs to the top edge and the second to the bottom edge, hence vs[j +
            // 1] before vs[j].
            out[count++] = {xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]};
        }
    }
    return count;
}

void Image::SetNativeSize() {
    if (sprite == nullptr) {
        return;
    }
    RectTransform& rt = rectTransform();
    // A sprite 64 pixels wide at 50 pixels per unit gives k = 2 and a width of 128 units.
    float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({static_cast<float>(sprite->width()) * k, static_cast<float>(sprite->height()) * k});
}

void Image::Paint(UiPainter& painter, const Rect& rect) const {
    Color drawn = Shade(color);
    if (sprite == nullptr) {
        painter.Add(painter.textures().white(), UiTextures::Solid(rect.x, rect.y, rect.xMax(), rect.yMax()),
                    drawn);
        return;
    }
    const Texture& texture = grey ? painter.textures().Grey(sprite->texture()) : sprite->texture();
    if (type == Type::Sliced) {
        UiQuad quads[9];
        // The lower limit on the multiplier keeps a zero or negative value from dividing by zero
        // or flipping the borders.
        float unitsPerPixel =
            kReferencePixelsPerUnit / sprite->pixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-3f);
        int count = SliceQuads(rect, *sprite, border, unitsPerPixel, fillCenter, quads);
        for (int i = 0; i < count; ++i) {
            painter.Add(texture, quads[i], drawn);
        }
        return;
    }
    Rect area = rect;
    // The size checks keep the ratios and the pivot below from dividing by zero.
    if (preserveAspect && sprite->width() > 0 && sprite->height() > 0 && rect.width > 0 && rect.height > 0) {
        float spriteRatio = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        // The rectangle is placed around its pivot, so the pivot can be read back from it.
        Vec2 pivot{-rect.x / rect.width, -rect.y / rect.height};
        if (spriteRatio > rect.width / rect.height) {
            float h = rect.width / spriteRatio;
            area.y += (rect.height - h) * pivot.y;
            area.height = h;
        } else {
            // A square sprite in a 200 by 100 rectangle with its pivot in the middle gets w = 100,
            // and x moves from -100 to -50, so the pivot stays at the origin.
            float w = rect.height * spriteRatio;
            area.x += (rect.width - w) * pivot.x;
            area.width = w;
        }
    }
    const PixelRect& px = sprite->rect();
    auto tw = static_cast<float>(texture.width());
    auto th = static_cast<float>(texture.height());
    painter.Add(texture,
                {area.x, area.y, area.xMax(), area.yMax(), static_cast<float>(px.x) / tw,
                 static_cast<float>(px.y) / th, static_cast<float>(px.x + px.w) / tw,
                 static_cast<float>(px.y + px.h) / th},
                drawn);
}

}  // namespace mirevo
