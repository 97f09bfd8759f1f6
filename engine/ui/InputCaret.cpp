/*
 * Draws the input field's composition underline and caret as plain quads over the text. The
 * character positions come from the text's own layout block, indexed by character of the shown
 * string, so the caret follows what the text component laid out. Nothing is drawn unless the field
 * is focused, and the underline stays while the caret blinks off.
 */
#include "engine/ui/InputCaret.h"

#include <algorithm>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTextures.h"

namespace mirevo {

void InputCaret::Paint(UiPainter& painter, const Rect& rect) const {
    InputField* f = field.Get();
    Text* text = f != nullptr ? f->textComponent.Get() : nullptr;
    // A missing field also leaves text null, so f is not dereferenced then.
    if (text == nullptr || !f->isFocused()) {
        return;
    }
    const TextBlock& block = text->block();
    const auto& stops = block.stops();
    const auto& lines = block.lines();
    if (stops.empty() || lines.empty()) {
        return;
    }
    const Texture& white = painter.textures().white();
    auto solid = [&](float x0, float y0, float x1, float y1, Color c) {
        // Layout positions count from the text's upper-left corner with y upwards, so they are
        // negative below it.
        painter.Add(white, UiTextures::Solid(rect.x + x0, rect.yMax() + y0, rect.x + x1, rect.yMax() + y1),
                    Shade(c));
    };
    // The composition is underlined character by character, so it follows a wrap.
    float thickness = std::max(1.5f, text->fontSize() / 16);
    // The shown string holds the composition right at the caret, so its characters start at this
    // index.
    int from = f->caretPosition();
    int to = from + f->compositionLength();
    for (int i = from; i < to && i + 1 < static_cast<int>(stops.size()); ++i) {
        const TextBlock::Stop& a = stops[static_cast<size_t>(i)];
        const TextBlock::Stop& b = stops[static_cast<size_t>(i) + 1];
        const TextBlock::Line& line = lines[a.line];
        // When the next stop is on another line its x says nothing about this character's width,
        // so half the font size stands in.
        float right = b.line == a.line ? b.x : a.x + text->fontSize() * 0.5f;
        float bottom = line.top - line.height;
        solid(a.x, bottom, right, bottom + thickness, text->color);
    }
    if (!f->CaretVisible()) {
        return;
    }
    // Clamped because the caret index must name an existing stop; past the end it uses the last
    // one.
    size_t at = std::min(static_cast<size_t>(std::max(f->shownCaret(), 0)), stops.size() - 1);
    const TextBlock::Stop& stop = stops[at];
    const TextBlock::Line& line = lines[stop.line];
    float half = f->caretWidth * 0.5f;
    solid(stop.x - half, line.top - line.height, stop.x + half, line.top, f->caretColor);
}

}  // namespace mirevo
