#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextBlock.h"

namespace mirevo {

class GlyphAtlas;

/// A string drawn in its object's rectangle from the game font's glyph atlas, with the markup of
/// ParseRichText. Glyphs are rasterised for the output pixels one canvas unit covers, so the text is
/// sharp at any window size; scales below the canvas (a pop-up growing) stretch those glyphs instead of
/// rasterising every size in between. The layout is kept until the string, a setting, the rectangle's
/// size or the canvas scale changes.
class Text : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    float fontSize() const { return settings_.fontSize; }
    /// In canvas units per em.
    void SetFontSize(float size) { settings_.fontSize = size; }
    bool bold() const { return settings_.bold; }
    void SetBold(bool bold) { settings_.bold = bold; }
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment) { settings_.alignment = alignment; }
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing) { settings_.lineSpacing = spacing; }
    bool richText() const { return settings_.richText; }
    void SetRichText(bool rich) { settings_.richText = rich; }
    HorizontalOverflow horizontalOverflow() const {
        return settings_.wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
    }
    void SetHorizontalOverflow(HorizontalOverflow o) { settings_.wrap = o == HorizontalOverflow::Wrap; }
    VerticalOverflow verticalOverflow() const {
        return settings_.truncate ? VerticalOverflow::Truncate : VerticalOverflow::Overflow;
    }
    void SetVerticalOverflow(VerticalOverflow o) { settings_.truncate = o == VerticalOverflow::Truncate; }

    /// The layout drawn last (or made by Prepare); empty before the first.
    const TextBlock& block() const { return block_; }

    void Prepare(const Rect& rect, float pixelsPerUnit) override;
    Rect DrawBounds(const Rect& rect) const override;
    void Paint(UiPainter& painter, const Rect& rect) const override;

private:
    std::string text_;
    TextBlock::Settings settings_;
    TextBlock::Settings laidOut_;
    const GlyphAtlas* laidOutAtlas_ = nullptr;
    bool dirty_ = true;
    TextBlock block_;
};

}  // namespace mirevo
