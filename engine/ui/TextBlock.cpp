/*
 * Turns a string into positioned glyphs, caret stops and line boxes in one pass through Build.
 * Markup is split into runs with one face each, characters are measured and broken into lines,
 * then line heights are summed, which the vertical alignment needs before any glyph can be placed.
 * The character arrays run in parallel and share one index, which the line spans and stops use as
 * well.
 */
#include "engine/ui/TextBlock.h"

#include <algorithm>

#include "engine/render/GlyphAtlas.h"

namespace mirevo {

namespace {

// A line that fits the rectangle's height to within this is kept.
constexpr float kHeightTolerance = 0.01f;

}  // namespace

TextBlock::Face TextBlock::FaceOf(const TextStyle& style, const Settings& settings) const {
    Face face;
    face.size = style.size > 0 ? style.size : settings.fontSize;
    // The floor keeps the requested size above zero. At size 40 and 1.5 pixels per unit the
    // request is 60 pixels; if snapping leaves that as it is, scale is 40 / 60, which brings atlas
    // measurements back to canvas units.
    face.pixels = GlyphAtlas::SnapPixelSize(face.size * std::max(settings.pixelsPerUnit, 1e-3f));
    face.scale = face.size / static_cast<float>(face.pixels);
    face.bold = style.bold || settings.bold;
    return face;
}

void TextBlock::Build(GlyphAtlas* atlas, std::string_view text, const Settings& settings) {
    if (settings.richText) {
        ParseRichText(text, rich_);
    } else {
        PlainText(text, rich_);
    }
    faces_.clear();
    chars_.clear();
    breakChars_.clear();
    std::string_view plain = rich_.plain;
    for (uint32_t r = 0; r < rich_.runs.size(); ++r) {
        const StyledRun& run = rich_.runs[r];
        // Pushed once per run and in order, so a character's run number also indexes its face.
        faces_.push_back(FaceOf(run.style, settings));
        const Face& face = faces_.back();
        std::string_view part = plain.substr(run.begin, run.end - run.begin);
        size_t pos = 0;
        char32_t c = 0;
        while (NextCodepoint(part, pos, c)) {
            float advance = 0;
            if (atlas != nullptr && c != '\n') {
                advance = static_cast<float>(atlas->Find(c, face.pixels, face.bold).advance) * face.scale;
            }
            chars_.push_back({c, r});
            breakChars_.push_back({c, advance});
        }
    }
    BreakLines(breakChars_, settings.width, settings.wrap, spans_);

    const auto count = static_cast<uint32_t>(chars_.size());
    // An empty line at the very end starts past the last character and borrows that character's
    // face. With no characters the last run's face is used, so the parsers must yield at least one
    // run even for an empty string.
    auto faceAt = [&](uint32_t i) -> const Face& {
        if (i < count) {
            return faces_[chars_[i].run];
        }
        return count > 0 ? faces_[chars_[count - 1].run] : faces_.back();
    };
    // Each line is as tall as its tallest face, so a <size> run makes room for itself.
    lines_.clear();
    ascents_.clear();
    float total = 0;
    for (const LineSpan& span : spans_) {
        float skip = 0;
        float ascent = 0;
        // An empty line takes the face of the character it starts at.
        uint32_t last = std::max(span.end, span.begin + 1);
        for (uint32_t i = span.begin; i < last; ++i) {
            const Face& face = faceAt(i);
            if (atlas != nullptr) {
                const FontFace::LineMetrics& m = atlas->Line(face.pixels, face.bold);
                skip = std::max(skip, static_cast<float>(m.lineSkip) * face.scale);
                ascent = std::max(ascent, static_cast<float>(m.ascent) * face.scale);
            } else {
                skip = std::max(skip, face.size);
                ascent = std::max(ascent, face.size);
            }
        }
        // Spacing stretches the line's height but not its ascent, so extra room opens below the
        // baseline.
        float height = skip * settings.lineSpacing;
        lines_.push_back({total, height, true});  // top from the block's top for now
        ascents_.push_back(ascent);
        total += height;
    }
    float shownHeight = total;
    if (settings.truncate) {
        shownHeight = 0;
        for (Line& line : lines_) {
            // Tops still count downwards from 0 here. In a height of 100, lines of 40 end at 40,
            // 80 and 120; the third is hidden and shownHeight becomes 80.
            line.shown = line.top + line.height <= settings.height + kHeightTolerance;
            if (line.shown) {
                shownHeight = line.top + line.height;
            }
        }
    }

    float widest = 0;
    for (const LineSpan& span : spans_) {
        widest = std::max(widest, span.width);
    }
    preferred_ = {widest, total};

    float column = AnchorColumn(settings.alignment);
    // Only the shown lines are aligned: with 80 of 100 units shown and a row factor of 0.5 the
    // block starts at -10. Text of 120 that isn't truncated starts at +10, above the rectangle.
    float blockTop = -(settings.height - shownHeight) * AnchorRow(settings.alignment);
    glyphs_.clear();
    stops_.assign(count + 1, Stop{});
    bool anyInk = false;
    ink_ = {};
    for (uint32_t l = 0; l < spans_.size(); ++l) {
        const LineSpan& span = spans_[l];
        Line& line = lines_[l];
        // Flips the downward offset to y up: a block top of -10 and an offset of 40 give -50.
        line.top = blockTop - line.top;
        float baseline = line.top - ascents_[l];
        float pen = (settings.width - span.width) * column;
        // Runs to span.next rather than span.end, so characters swallowed at the line break still
        // get a caret stop although no glyph is drawn for them.
        for (uint32_t i = span.begin; i < span.next && i < count; ++i) {
            stops_[i] = {pen, l};
            char32_t c = chars_[i].codepoint;
            if (c == '\n') {
                continue;
            }
            const Face& face = faces_[chars_[i].run];
            pen += breakChars_[i].advance;
            // Checked after the pen has moved, so hidden lines and a missing atlas still leave a
            // complete set of stops.
            if (atlas == nullptr || i >= span.end || !line.shown) {
                continue;
            }
            const mirevo::Glyph& g = atlas->Find(c, face.pixels, face.bold);
            if (g.page == nullptr) {
                continue;
            }
            // This is the glyph's own ascent, while the baseline comes from the line's tallest
            // face, so mixed sizes stand on one baseline.
            float ascent = static_cast<float>(atlas->Line(face.pixels, face.bold).ascent);
            Glyph out;
            out.x0 = pen - breakChars_[i].advance + static_cast<float>(g.offsetX) * face.scale;
            out.x1 = out.x0 + static_cast<float>(g.rect.w) * face.scale;
            // offsetY counts down from the ascent line: with a baseline of -30, ascent 24, offset
            // 4 and scale 1 the top is at -10, and a glyph 20 high ends on the baseline.
            out.y1 = baseline + (ascent - static_cast<float>(g.offsetY)) * face.scale;
            out.y0 = out.y1 - static_cast<float>(g.rect.h) * face.scale;
            auto pageW = static_cast<float>(g.page->width());
            auto pageH = static_cast<float>(g.page->height());
            out.u0 = static_cast<float>(g.rect.x) / pageW;
            out.u1 = static_cast<float>(g.rect.x + g.rect.w) / pageW;
            out.v0 = static_cast<float>(g.rect.y) / pageH;
            out.v1 = static_cast<float>(g.rect.y + g.rect.h) / pageH;
            out.page = g.page;
            out.color = rich_.runs[chars_[i].run].style.color;
            glyphs_.push_back(out);
            Rect box{out.x0, out.y0, out.x1 - out.x0, out.y1 - out.y0};
            // The first box is taken whole; a union with the empty rectangle would stretch the ink
            // to the corner at 0, 0.
            if (!anyInk) {
                ink_ = box;
                anyInk = true;
            } else {
                float x0 = std::min(ink_.x, box.x);
                float y0 = std::min(ink_.y, box.y);
                float x1 = std::max(ink_.xMax(), box.xMax());
                float y1 = std::max(ink_.yMax(), box.yMax());
                ink_ = {x0, y0, x1 - x0, y1 - y0};
            }
        }
        if (span.next <= count) {
            // A following line that starts at this index overwrites the stop, so the last line to
            // reach it wins. After the final line this is the caret position behind the whole
            // text.
            stops_[span.next] = {pen, l};
        }
    }
}

}  // namespace mirevo
