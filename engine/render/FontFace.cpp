/*
 * Finds an installed font through fontconfig and rasterises its glyphs with SDL_ttf. OpenGameFont
 * looks up a location with FindFont and hands it to Open, the other way to get a FontFace, which
 * wraps the opened SDL_ttf font. The font holds a single size and style at a time, so Line and
 * Render both go through Select before they measure or draw. Render then trims the drawn cell to
 * its ink and reports where that ink sat.
 */
#include "engine/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace mirevo {

namespace {

constexpr const char* kGameFontFamily = "WenQuanYi Micro Hei";
constexpr const char* kGameFontLanguage = "zh-cn";
// Rasterising starts at this size; every glyph request sets its own.
constexpr int kOpenPixelSize = 32;

}  // namespace

// Builds a fontconfig pattern from family and language, takes the best match, and accepts it only
// if it covers the language. Failure to start, no match, a wrong language or a missing file name
// all give an empty result.
std::optional<FontLocation> FindFont(std::string_view family, std::string_view language) {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    // Fontconfig reads null-terminated strings, which a string_view does not promise, hence the
    // copies.
    std::string familyText(family);
    std::string languageText(language);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(languageText.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // FcFontMatch expects both substitutions to have been applied to the pattern first: the
    // configuration's rules, then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return std::nullopt;
    }
    std::optional<FontLocation> location;
    FcChar8* file = nullptr;
    FcLangSet* covered = nullptr;
    // A match that cannot write the language is a Latin fallback: no better than none for Chinese.
    bool writesLanguage = FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
                          FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(languageText.c_str())) !=
                              FcLangDifferentLang;
    // Coverage for another territory of the same language is accepted too. The file string belongs
    // to the match, so it is copied into the location before the match is destroyed.
    if (writesLanguage && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        location = FontLocation{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return location;
}

std::unique_ptr<FontFace> FontFace::OpenGameFont(Log& log) {
    auto location = FindFont(kGameFontFamily, kGameFontLanguage);
    if (!location) {
        log.Error(std::string("no font with Chinese glyphs is installed (looked for ") + kGameFontFamily +
                  "); texts are not drawn");
        return nullptr;
    }
    return Open(*location, log);
}

// Each successful TTF_Init is balanced by one TTF_Quit: here if the font does not open, otherwise
// in the destructor. SDL_ttf counts these calls, so several faces can be alive at once.
std::unique_ptr<FontFace> FontFace::Open(const FontLocation& location, Log& log) {
    if (TTF_Init() != 0) {
        log.Error(std::string("cannot start the font rasteriser: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(location.file.c_str(), kOpenPixelSize, location.index);
    if (font == nullptr) {
        log.Error("cannot open the font " + location.file + ": " + TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(font, location, log));
}

// Takes ownership of the font. pixelSize_ must equal the size the font was opened at, since Select
// skips the call when the sizes already agree.
FontFace::FontFace(TTF_Font* font, FontLocation location, Log& log)
    : font_(font), location_(std::move(location)), log_(&log), pixelSize_(kOpenPixelSize) {}

FontFace::~FontFace() {
    // The font has to be closed while SDL_ttf is still running.
    TTF_CloseFont(font_);
    TTF_Quit();
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(font_, codepoint) != 0;
}

void FontFace::Select(int pixelSize, bool bold) {
    if (pixelSize != pixelSize_) {
        TTF_SetFontSize(font_, pixelSize);
        pixelSize_ = pixelSize;
    }
    if (bold != bold_) {
        TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        bold_ = bold;
    }
}

FontFace::LineMetrics FontFace::Line(int pixelSize, bool bold) {
    Select(pixelSize, bold);
    return {TTF_FontAscent(font_), TTF_FontLineSkip(font_)};
}

// A result without pixels can still carry a valid advance, as for a space; if the metrics fail,
// the advance stays 0.
FontFace::GlyphBitmap FontFace::Render(char32_t codepoint, int pixelSize, bool bold) {
    Select(pixelSize, bold);
    GlyphBitmap glyph;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) {
        log_->Error("no metrics for glyph U+" + std::to_string(static_cast<uint32_t>(codepoint)) + ": " +
                    TTF_GetError());
        return glyph;
    }
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
    if (cell == nullptr) {
        return glyph;  // blank glyphs such as the space have nothing to render
    }
    // A known 32-bit format lets the scan below read alpha as the top byte of each pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(cell);
    if (argb == nullptr) {
        return glyph;
    }
    // The cell is a line-high box whose pen origin sits right of any ink that hangs left of it.
    int left = argb->w;
    // The bounds start inside out, so the first inked pixel sets all four, and right stays -1 when
    // there is no ink.
    int top = argb->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        SDL_FreeSurface(argb);
        return glyph;
    }
    // Both bounds are inclusive: ink in columns 3 to 9 is 7 wide.
    SDL_Rect ink{left, top, right - left + 1, bottom - top + 1};
    SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cropped != nullptr) {
        // Without blending, the white and its alpha are copied as they are; blending onto the
        // empty surface would darken soft edges.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(argb, &ink, cropped, nullptr);
        glyph.pixels = cropped;
        // With minX -2 the pen origin is at column 2 of the cell, so ink found at column 0 gets
        // offset -2. With minX 3 nothing is subtracted.
        glyph.offsetX = left - std::max(0, -minX);
        glyph.offsetY = top;
    }
    SDL_FreeSurface(argb);
    return glyph;
}

}  // namespace mirevo
