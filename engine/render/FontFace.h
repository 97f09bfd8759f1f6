#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace mirevo {

class Log;

/// Where a font face lives: a file and the face's index inside it (a .ttc holds several).
struct FontLocation {
    std::string file;
    int index = 0;
};

/// The installed face fontconfig picks for `family` with glyphs for `language` ("zh-cn"), if any.
std::optional<FontLocation> FindFont(std::string_view family, std::string_view language);

/// One font face, rasterised at any pixel size. Sizes are in pixels per em, so text is sharp when it is
/// rasterised at the size it is shown.
class FontFace {
public:
    /// The game's face: "WenQuanYi Micro Hei", or whatever fontconfig offers for Chinese. None (logged)
    /// when nothing is installed.
    static std::unique_ptr<FontFace> OpenGameFont(Log& log);
    static std::unique_ptr<FontFace> Open(const FontLocation& location, Log& log);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontLocation& location() const { return location_; }
    bool HasGlyph(char32_t codepoint) const;

    struct LineMetrics {
        int ascent = 0;    // baseline below the line's top, pixels
        int lineSkip = 0;  // from one line's top to the next
    };
    LineMetrics Line(int pixelSize, bool bold);

    /// A glyph's coverage as white pixels with alpha, cropped to its ink.
    struct GlyphBitmap {
        SDL_Surface* pixels = nullptr;  // ARGB8888, owned by the caller; none for blank glyphs
        int offsetX = 0;                // ink's left edge right of the pen position
        int offsetY = 0;                // ink's top edge below the line's top
        int advance = 0;                // pen movement to the next glyph
    };
    GlyphBitmap Render(char32_t codepoint, int pixelSize, bool bold);

private:
    FontFace(TTF_Font* font, FontLocation location, Log& log);
    void Select(int pixelSize, bool bold);

    TTF_Font* font_;
    FontLocation location_;
    Log* log_;
    int pixelSize_ = 0;
    bool bold_ = false;
};

}  // namespace mirevo
