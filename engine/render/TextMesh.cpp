/*
 * Caches a text's layout by comparing the inputs of the last one; the remembered atlas starts
 * null, so the first call lays out even an empty text.
 */
#include "engine/render/TextMesh.h"

namespace mirevo {

const TextLayout& TextMesh::Layout(GlyphAtlas& atlas, int pixelSize) {
    if (laidOutAtlas_ != &atlas || laidOutPixelSize_ != pixelSize || laidOutBold_ != bold ||
        laidOutAnchor_ != anchor || laidOutText_ != text) {
        LayoutText(atlas, text, pixelSize, bold, anchor, layout_);
        laidOutText_.assign(text);
        laidOutAtlas_ = &atlas;
        laidOutPixelSize_ = pixelSize;
        laidOutBold_ = bold;
        laidOutAnchor_ = anchor;
    }
    return layout_;
}

}  // namespace mirevo
