/*
 * Makes one small white texture up front and keeps grey copies keyed by the source's serial,
 * remade when the source's version differs. Remaking destroys the old copy, so a reference from
 * Grey should not be kept across a later call for the same source.
 */
#include "engine/ui/UiTextures.h"

#include <SDL.h>

namespace mirevo {

namespace {

constexpr int kWhiteSize = 4;
// Rec. 601 luma, as grey UI shaders weigh the channels.
constexpr float kRed = 0.299f;
constexpr float kGreen = 0.587f;
constexpr float kBlue = 0.114f;

}  // namespace

UiTextures::UiTextures() {
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, 0xFFFFFFFF);
    // Drawn at every size a panel has, so the software renderer should not keep scaled copies of it.
    white_ = std::make_unique<Texture>(pixels, Texture::Kind::Glyphs);
}

UiTextures::~UiTextures() = default;

Color UiTextures::Greyed(Color c) {
    float l = c.r * kRed + c.g * kGreen + c.b * kBlue;
    return {l, l, l, c.a};
}

const Texture& UiTextures::Grey(const Texture& source) {
    GreyCopy& copy = grey_[source.serial()];
    if (copy.texture != nullptr && copy.sourceVersion == source.version()) {
        return *copy.texture;
    }
    SDL_Surface* from = source.pixels();
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The entry keeps its old version and texture here, so the next call tries again.
    if (to == nullptr) {
        return source;
    }
    for (int y = 0; y < from->h; ++y) {
        // Rows are stepped by pitch, in bytes, as a row may be padded. Pixels are read as 32-bit
        // ARGB, which the source must hold.
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < from->w; ++x) {
            Uint32 p = in[x];
            float l = static_cast<float>((p >> 16) & 0xFF) * kRed +
                      static_cast<float>((p >> 8) & 0xFF) * kGreen + static_cast<float>(p & 0xFF) * kBlue;
            // Opaque red, 0xFFFF0000, weighs 255 * 0.299 = 76.2 and becomes 0xFF4C4C4C.
            auto g = static_cast<Uint32>(l + 0.5f);
            g = g > 255 ? 255 : g;
            out[x] = (p & 0xFF000000) | (g << 16) | (g << 8) | g;
        }
    }
    copy.texture = std::make_unique<Texture>(to, source.kind());
    copy.sourceVersion = source.version();
    return *copy.texture;
}

}  // namespace mirevo
