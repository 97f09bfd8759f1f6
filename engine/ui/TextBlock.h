#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiGeometry.h"

namespace mirevo {

class GlyphAtlas;
class Texture;

/// A UI text laid out in its rectangle: markup read, lines broken, glyphs placed. Positions are in
/// canvas units from the rectangle's upper-left corner, x right and y up (so lines have y ≤ 0).
/// Building again reuses every buffer, so a text that changes allocates only while it grows.
class TextBlock {
public:
    struct Settings {
        float fontSize = 40;  // canvas units per em
        bool bold = false;
        bool richText = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        bool wrap = true;      // break lines at the rectangle's width
        bool truncate = true;  // drop the lines that do not fit the rectangle's height
        float width = 0;
        float height = 0;
        float pixelsPerUnit = 1;  // output pixels per canvas unit: glyphs are rasterised for this
        bool operator==(const Settings&) const = default;
    };

    struct Glyph {
        float x0 = 0;
        float y0 = 0;
        float x1 = 0;
        float y1 = 0;
        float u0 = 0;  // texture coordinates of the upper-left corner
        float v0 = 0;
        float u1 = 0;
        float v1 = 0;
        const Texture* page = nullptr;
        std::optional<Color> color;  // from the markup; none for the text's own colour
    };
    /// Where a caret before character i goes: its x and its line.
    struct Stop {
        float x = 0;
        uint32_t line = 0;
    };
    struct Line {
        float top = 0;
        float height = 0;
        bool shown = true;  // false when cut off by the rectangle's height
    };

    /// Lays out `text` (with markup unless settings say otherwise) for `settings`; without an atlas there
    /// are no glyphs and every character is 0 wide.
    void Build(GlyphAtlas* atlas, std::string_view text, const Settings& settings);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    /// One stop per character of the shown string, plus one after the last.
    const std::vector<Stop>& stops() const { return stops_; }
    const std::vector<Line>& lines() const { return lines_; }
    /// The plain string shown, markup taken out.
    const std::string& plain() const { return rich_.plain; }
    /// The box around every glyph, from the rectangle's upper-left corner; empty for no glyphs.
    const Rect& inkBounds() const { return ink_; }
    /// How wide and tall the text is, every line counted.
    Vec2 preferredSize() const { return preferred_; }

private:
    struct Char {
        char32_t codepoint;
        uint32_t run;
    };
    struct Face {
        float size;   // canvas units
        int pixels;   // size rasterised at
        float scale;  // canvas units per rasterised pixel
        bool bold;
    };

    Face FaceOf(const TextStyle& style, const Settings& settings) const;

    RichText rich_;
    std::vector<Face> faces_;  // one per run
    std::vector<Char> chars_;
    std::vector<BreakChar> breakChars_;
    std::vector<LineSpan> spans_;
    std::vector<Glyph> glyphs_;
    std::vector<Stop> stops_;
    std::vector<Line> lines_;
    std::vector<float> ascents_;  // one per line
    Rect ink_;
    Vec2 preferred_;
};

}  // namespace mirevo
