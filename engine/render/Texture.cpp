/*
 * Ties an SDL surface's lifetime to its texture and numbers textures from one atomic counter; the
 * surface must not be null, as its size is read at construction.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace mirevo {

namespace {

std::atomic<uint32_t> nextSerial{1};

}  // namespace

Texture::Texture(SDL_Surface* pixels, Kind kind)
    : pixels_(pixels), kind_(kind), width_(pixels->w), height_(pixels->h), serial_(nextSerial.fetch_add(1)) {}

Texture::~Texture() {
    SDL_FreeSurface(pixels_);
}

}  // namespace mirevo
