#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace mirevo {

class GlyphAtlas;

/// World-space text drawn from the glyph atlas: one em is fontSize × characterSize / 10 world units
/// at scale 1, placed by its anchor around the object's position.
class TextMesh : public Renderer {
public:
    TextMesh() : Renderer(Kind::Text) { sortingOrder = 100; }

    std::string text;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float characterSize = 0.1f;
    int fontSize = 48;
    bool bold = false;
    /// Drawn under the text, a little down and right, so light texts read on light art; alpha 0 for none.
    Color shadowColor{0, 0, 0, 0.6f};

    float worldUnitsPerEm() const { return static_cast<float>(fontSize) * characterSize * 0.1f; }
    /// The text laid out at `pixelSize`; laid out again only when the text, size, style or anchor change.
    const TextLayout& Layout(GlyphAtlas& atlas, int pixelSize);

private:
    TextLayout layout_;
    std::string laidOutText_;
    GlyphAtlas* laidOutAtlas_ = nullptr;
    int laidOutPixelSize_ = 0;
    bool laidOutBold_ = false;
    TextAnchor laidOutAnchor_ = TextAnchor::MiddleCenter;
};

}  // namespace mirevo
