#pragma once

#include <SDL_render.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace mirevo {

class Log;

/// An SDL renderer and the GPU (or software) copies of the textures drawn with it: a window's, or a
/// software one drawing into a surface in memory for headless screenshots.
class RenderDevice {
public:
    /// Accelerated with vsync when the system offers it, otherwise software. None (logged) on failure.
    static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window, Log& log);
    /// Draws into a width × height surface of its own. None (logged) on failure.
    static std::unique_ptr<RenderDevice> Offscreen(int width, int height, Log& log);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// The output in pixels: a window's drawable size (HiDPI included) or the surface's size.
    int width() const;
    int height() const;
    bool software() const { return software_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Color color);
    /// Quads from `texture`, four vertices each in screen pixels (y down): bottom-left, bottom-right,
    /// top-right, top-left. The texture is uploaded first if it changed since its last upload.
    void DrawQuads(const Texture& texture, const SDL_Vertex* vertices, int quadCount);
    void Present();

    /// What has been drawn so far, as an ARGB8888 surface the caller frees.
    SDL_Surface* ReadPixels() const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        SDL_Color tint{255, 255, 255, 255};  // the colour and alpha mod it has now
        int tintedCopies = 0;                // of the untinted upload: how many fixed-tint ones exist
    };
    /// A picture already scaled to the size it is drawn at, for the software renderer.
    struct ScaledKey {
        uint32_t serial;
        uint32_t version;
        int x, y, w, h;  // source rectangle
        int width, height;
        uint32_t rgba;  // the tint
        bool operator==(const ScaledKey&) const = default;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // none until the size was asked for in two frames running
        SDL_Surface* surface = nullptr;  // instead of the texture, for untinted copies into a surface
        uint64_t lastUsed = 0;
        SDL_Color color{255, 255, 255, 255};
    };

    RenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, Log& log);
    /// The texture's upload; in software, tints of a few colours each get an upload of their own that is
    /// never re-tinted, since every change of tint costs SDL's blitter an allocation and a rebuild.
    Upload* Prepare(const Texture& texture, SDL_Color tint);
    void DrawQuadsInSoftware(const Texture& texture, const SDL_Vertex* vertices, int quadCount);
    /// The scaled copy for drawing `source` at width × height, if that size is used often enough to keep.
    Scaled* ScaledCopy(const Texture& texture, const SDL_Rect& source, int width, int height,
                       SDL_Color color);
    void Release(Scaled& copy);
    void DropStaleCopies();

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // owned; none for a window
    bool software_;
    Log* log_;
    std::unordered_map<uint64_t, Upload> uploads_;  // by texture serial and tint
    std::vector<int> indices_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    std::vector<ScaledKey> askedLastFrame_;  // sorted
    std::vector<ScaledKey> askedThisFrame_;
    uint64_t frame_ = 0;
};

}  // namespace mirevo
