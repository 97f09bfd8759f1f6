/*
 * Caches glyphs and line metrics by codepoint, size and weight, and packs glyph pixels into shared
 * texture pages. On a miss, Find has the face render the glyph, asks Place for room, and copies
 * the pixels there. Blank glyphs are cached as well, with an advance but no page.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mirevo {

namespace {

// Clear pixels around every glyph, so linear filtering never reaches a neighbour's ink.
constexpr int kPadding = 1;
constexpr float kSizeStep = 1.0905077f;  // 2^(1/8)

}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}

GlyphAtlas::~GlyphAtlas() = default;

// Rounds up to the next step of kMinPixelSize times a power of kSizeStep, then to a whole pixel:
// 21 lies 14.46 steps above 6, so step 15 gives 22. The small subtraction keeps a size that is
// already on a step, such as 12, from slipping to the next through float error. The negated
// comparison also sends NaN to the minimum.
int GlyphAtlas::SnapPixelSize(float pixels) {
    if (!(pixels > kMinPixelSize)) {
        return kMinPixelSize;
    }
    if (pixels >= kMaxPixelSize) {
        return kMaxPixelSize;
    }
    float steps = std::ceil(std::log(pixels / kMinPixelSize) / std::log(kSizeStep) - 1e-4f);
    int size = static_cast<int>(std::lround(kMinPixelSize * std::pow(kSizeStep, steps)));
    return std::clamp(size, kMinPixelSize, kMaxPixelSize);
}

const FontFace::LineMetrics& GlyphAtlas::Line(int pixelSize, bool bold) {
    uint64_t key = Key(0, pixelSize, bold);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        it = lines_.emplace(key, face_->Line(pixelSize, bold)).first;
    }
    return it->second;
}

// The returned reference survives later insertions, because unordered_map does not move its
// elements when it grows.
const Glyph& GlyphAtlas::Find(char32_t codepoint, int pixelSize, bool bold) {
    uint64_t key = Key(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    FontFace::GlyphBitmap bitmap = face_->Render(codepoint, pixelSize, bold);
    Glyph glyph;
    glyph.advance = bitmap.advance;
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    if (bitmap.pixels != nullptr) {
        int x = 0;
        int y = 0;
        Texture* page = nullptr;
        if (Place(bitmap.pixels->w, bitmap.pixels->h, page, x, y)) {
            SDL_Rect to{x, y, bitmap.pixels->w, bitmap.pixels->h};
            SDL_SetSurfaceBlendMode(bitmap.pixels, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(bitmap.pixels, nullptr, page->pixels(), &to);
            page->MarkChanged();
            glyph.page = page;
            glyph.rect = {x, y, to.w, to.h};
        }
        SDL_FreeSurface(bitmap.pixels);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// Tries the pages in order and adds a new one only when none has room. Glyphs keep plain pointers
// to textures, which stay valid as pages_ grows because each texture is held by unique_ptr.
bool GlyphAtlas::Place(int w, int h, Texture*& texture, int& x, int& y) {
    for (Page& page : pages_) {
        if (page.packer.Place(w, h, x, y)) {
            texture = page.texture.get();
            return true;
        }
    }
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) {
        return false;
    }
    // Transparent white, so filtering at a glyph's edge fades its colour instead of darkening it.
    SDL_FillRect(pixels, nullptr, 0x00FFFFFF);
    pages_.push_back(
        {std::make_unique<Texture>(pixels, Texture::Kind::Glyphs), ShelfPacker(kPageSize, kPadding)});
    if (!pages_.back().packer.Place(w, h, x, y)) {
        return false;
    }
    texture = pages_.back().texture.get();
    return true;
}

}  // namespace mirevo
