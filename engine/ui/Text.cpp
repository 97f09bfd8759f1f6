/*
 * Keeps a laid-out copy of a string and hands its glyphs to the painter. Prepare must run before
 * DrawBounds and Paint, because both read the block it built and neither checks whether that is
 * still current.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiPainter.h"

namespace mirevo {

void Text::SetText(std::string_view text) {
    if (text != text_) {
        text_.assign(text);
        dirty_ = true;
    }
}

void Text::Prepare(const Rect& rect, float pixelsPerUnit) {
    TextBlock::Settings wanted = settings_;
    wanted.width = rect.width;
    wanted.height = rect.height;
    wanted.pixelsPerUnit = pixelsPerUnit;
    GlyphAtlas* atlas = RenderWorld::Of(engine()).glyphs();
    // The setters for size, alignment and the like don't mark the text dirty; comparing the whole
    // settings catches them. The atlas is compared as well, since the glyphs point to its pages.
    if (!dirty_ && wanted == laidOut_ && atlas == laidOutAtlas_) {
        return;
    }
    block_.Build(atlas, text_, wanted);
    laidOut_ = wanted;
    laidOutAtlas_ = atlas;
    dirty_ = false;
}

Rect Text::DrawBounds(const Rect& rect) const {
    const Rect& ink = block_.inkBounds();
    if (ink.width <= 0 || ink.height <= 0) {
        return rect;
    }
    float x0 = std::min(rect.x, rect.x + ink.x);
    // Ink is measured from the top edge with y up: for a rectangle from y = 10 to 50, ink reaching
    // down to -45 lowers the bound to 5.
    float y0 = std::min(rect.y, rect.yMax() + ink.y);
    float x1 = std::max(rect.xMax(), rect.x + ink.xMax());
    float y1 = std::max(rect.yMax(), rect.yMax() + ink.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

void Text::Paint(UiPainter& painter, const Rect& rect) const {
    Color base = color;
    for (const TextBlock::Glyph& g : block_.glyphs()) {
        Color c = base;
        if (g.color) {
            c = *g.color;
            // A markup colour replaces the base colour but is still scaled by its alpha, so fading
            // the text fades coloured runs too: 0.8 at half alpha gives 0.4.
            c.a *= base.a;
        }
        painter.Add(
            *g.page,
            {rect.x + g.x0, rect.yMax() + g.y0, rect.x + g.x1, rect.yMax() + g.y1, g.u0, g.v0, g.u1, g.v1},
            Shade(c));
    }
}

}  // namespace mirevo
