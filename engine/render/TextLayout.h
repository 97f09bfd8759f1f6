#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace mirevo {

class GlyphAtlas;

/// Which point of a text's box sits at the text's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Column of the anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// Row of the anchor: 0 upper, 0.5 middle, 1 lower.
inline float AnchorRow(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

/// One glyph of a laid-out string: its rectangle in pixels relative to the anchor point (x right,
/// y up) and its place in an atlas page (u right, v down, 0..1).
struct GlyphQuad {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
    const Texture* page = nullptr;
};

/// A string laid out at one pixel size. The box spans every line: as wide as the widest, one line
/// skip per line; lines are aligned left, centre or right as the anchor is.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

/// Lays out UTF-8 `text` ('\n' breaks lines) into `out`, reusing its storage. Glyphs are rasterised
/// into the atlas the first time they are needed.
void LayoutText(GlyphAtlas& atlas, std::string_view text, int pixelSize, bool bold, TextAnchor anchor,
                TextLayout& out);

/// Decodes the code point at `pos` and moves past it; malformed bytes read as U+FFFD. False at the end.
bool NextCodepoint(std::string_view text, size_t& pos, char32_t& out);

}  // namespace mirevo
