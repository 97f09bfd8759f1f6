/*
 * Turns a UTF-8 string into textured quads placed around an anchor point. LayoutText walks the
 * text twice: the first pass measures the lines to find the widest and so fix the box, the second
 * places the glyphs inside it. Both passes decode with NextCodepoint and ask the atlas for the
 * same size and weight, so measured and drawn widths agree.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/GlyphAtlas.h"

namespace mirevo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

float LineWidth(GlyphAtlas& atlas, std::string_view line, int pixelSize, bool bold) {
    float width = 0;
    size_t pos = 0;
    char32_t cp = 0;
    while (NextCodepoint(line, pos, cp)) {
        width += static_cast<float>(atlas.Find(cp, pixelSize, bold).advance);
    }
    return width;
}

}  // namespace

bool NextCodepoint(std::string_view text, size_t& pos, char32_t& out) {
    if (pos >= text.size()) {
        return false;
    }
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        ++pos;
        out = kReplacement;
        return true;
    }
    // The mask keeps the lead's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and 3 << 6 |
    // 29 gives E9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        size_t at = pos + static_cast<size_t>(i);
        // The byte that broke the sequence is not consumed, so E2 82 41 reads as one replacement
        // and then 'A'.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            // A cut-off sequence reads as one replacement, whatever part of it arrived.
            pos = at;
            out = kReplacement;
            return true;
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    out = cp;
    return true;
}

void LayoutText(GlyphAtlas& atlas, std::string_view text, int pixelSize, bool bold, TextAnchor anchor,
                TextLayout& out) {
    out.quads.clear();
    const FontFace::LineMetrics& metrics = atlas.Line(pixelSize, bold);
    float lineSkip = static_cast<float>(metrics.lineSkip);

    int lines = 0;
    float width = 0;
    // With no newline left, end is text.size() and start passes it, ending the loop. The <= lets a
    // trailing newline count an empty last line: "a\n" has two.
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        width = std::max(width, LineWidth(atlas, text.substr(start, end - start), pixelSize, bold));
        ++lines;
        start = end + 1;
    }
    // The loop above counts one line even for empty text, which should have no height.
    if (text.empty()) {
        lines = 0;
    }
    float column = AnchorColumn(anchor);
    out.width = width;
    out.height = lineSkip * static_cast<float>(lines);
    out.left = -width * column;
    // Y points up, so a lower anchor lifts the box above the point. Two lines of skip 20 with a
    // middle anchor run from 20 down to -20.
    out.top = out.height * AnchorRow(anchor);

    float lineTop = out.top;
    for (size_t start = 0; lines > 0 && start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        float penX = out.left + (width - LineWidth(atlas, line, pixelSize, bold)) * column;
        size_t pos = 0;
        char32_t cp = 0;
        while (NextCodepoint(line, pos, cp)) {
            const Glyph& g = atlas.Find(cp, pixelSize, bold);
            if (g.page != nullptr) {
                GlyphQuad q;
                q.x0 = penX + static_cast<float>(g.offsetX);
                q.x1 = q.x0 + static_cast<float>(g.rect.w);
                // y1 is the top edge and pairs with v0, because y grows up while v grows down.
                q.y1 = lineTop - static_cast<float>(g.offsetY);
                q.y0 = q.y1 - static_cast<float>(g.rect.h);
                float pageW = static_cast<float>(g.page->width());
                float pageH = static_cast<float>(g.page->height());
                q.u0 = static_cast<float>(g.rect.x) / pageW;
                q.u1 = static_cast<float>(g.rect.x + g.rect.w) / pageW;
                q.v0 = static_cast<float>(g.rect.y) / pageH;
                q.v1 = static_cast<float>(g.rect.y + g.rect.h) / pageH;
                q.page = g.page;
                out.quads.push_back(q);
            }
            // Glyphs without a page add no quad but still move the pen.
            penX += static_cast<float>(g.advance);
        }
        lineTop -= lineSkip;
        start = end + 1;
    }
}

}  // namespace mirevo
