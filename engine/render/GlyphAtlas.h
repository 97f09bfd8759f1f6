#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace mirevo {

/// Where one rasterised glyph sits in the atlas and how it is placed on a line, in pixels.
struct Glyph {
    const Texture* page = nullptr;  // none for blank glyphs
    PixelRect rect;
    int offsetX = 0;  // ink's left edge right of the pen
    int offsetY = 0;  // ink's top edge below the line's top
    int advance = 0;
};

/// Every glyph the game has shown, rasterised once per pixel size into shared pages, so any number of
/// texts draw from a few textures and laying out a string only reads cached metrics.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 256;

    explicit GlyphAtlas(std::unique_ptr<FontFace> face);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The pixel size glyphs are rasterised at for text shown `pixels` high per em: the next of a few
    /// sizes about 9 % apart, so texts that grow or shrink reuse glyphs instead of filling the atlas.
    static int SnapPixelSize(float pixels);

    FontFace& face() { return *face_; }
    /// Rasterised on first use; later calls only look it up.
    const Glyph& Find(char32_t codepoint, int pixelSize, bool bold);
    const FontFace::LineMetrics& Line(int pixelSize, bool bold);

    size_t pageCount() const { return pages_.size(); }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    static uint64_t Key(char32_t codepoint, int pixelSize, bool bold) {
        return static_cast<uint64_t>(codepoint) | (static_cast<uint64_t>(pixelSize) << 24) |
               (static_cast<uint64_t>(bold ? 1 : 0) << 40);
    }
    bool Place(int w, int h, Texture*& page, int& x, int& y);

    std::unique_ptr<FontFace> face_;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, FontFace::LineMetrics> lines_;
};

}  // namespace mirevo
