#pragma once

#include <SDL_render.h>

#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/UiGeometry.h"

namespace mirevo {

class RenderDevice;
class Texture;
class UiTextures;

/// A textured rectangle in a graphic's local space (canvas units, y up): lower-left corner (x0, y0),
/// upper-right (x1, y1); (u0, v0) is the texture point at the upper-left corner, (u1, v1) at the
/// lower-right, as texture rows run downwards.
struct UiQuad {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    bool operator==(const UiQuad&) const = default;
};

/// What graphics draw with: quads in their local space, mapped to the screen, cut to the clip box and
/// sent to the device in one call per run of quads from the same texture under the same clip.
class UiPainter {
public:
    struct Stats {
        int quads = 0;
        int drawCalls = 0;
    };

    /// Starts a drawing into `device`.
    void Begin(RenderDevice& device, UiTextures& textures);
    /// Sends what is left and lifts the clip.
    void End();

    /// The local-to-screen map (screen y up) and the clip box of the graphic drawn next.
    void SetTransform(const Affine2& toScreen) { toScreen_ = toScreen; }
    void SetClip(const ScreenBox& clip) { clip_ = clip; }

    /// Quads that are upright on the screen are cut to the clip box here, texture coordinates and all, so
    /// the device never scales a picture that crosses it; the clip rectangle of the renderer catches the
    /// rest.
    void Add(const Texture& texture, const UiQuad& quad, Color color);

    UiTextures& textures() { return *textures_; }
    const Stats& stats() const { return stats_; }

private:
    void Flush();
    void ApplyClip(const ScreenBox& clip);

    RenderDevice* device_ = nullptr;
    UiTextures* textures_ = nullptr;
    Affine2 toScreen_;
    ScreenBox clip_;
    ScreenBox screen_;
    float screenHeight_ = 0;
    std::vector<SDL_Vertex> vertices_;
    const Texture* batchTexture_ = nullptr;
    ScreenBox batchClip_;
    ScreenBox appliedClip_;
    Stats stats_;
};

}  // namespace mirevo
