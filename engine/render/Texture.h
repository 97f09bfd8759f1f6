#pragma once

#include <cstdint>

struct SDL_Surface;

namespace mirevo {

/// Pixels in memory, ARGB8888 with straight alpha. Render devices upload a texture on first use and
/// again whenever its version changes, so the same pixels serve a window, a screenshot and no device.
class Texture {
public:
    /// Pictures are drawn at a few sizes again and again; glyph pages at every size a text passes through.
    enum class Kind { Picture, Glyphs };

    /// Takes ownership of `pixels`, which must already be ARGB8888.
    explicit Texture(SDL_Surface* pixels, Kind kind = Kind::Picture);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* pixels() const { return pixels_; }
    Kind kind() const { return kind_; }
    /// Unique for the life of the process, so a device never mistakes a new texture for a freed one
    /// that lived at the same address.
    uint32_t serial() const { return serial_; }
    uint32_t version() const { return version_; }
    /// Call after writing to pixels(): devices upload again before the next draw.
    void MarkChanged() { ++version_; }

private:
    SDL_Surface* pixels_;
    Kind kind_;
    int width_;
    int height_;
    uint32_t serial_;
    uint32_t version_ = 0;
};

}  // namespace mirevo
