#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderDevice.h"

namespace mirevo {

class Engine;
class Renderer;
class RenderWorld;
class SpriteRenderer;
class TextMesh;
class Texture;

/// Something drawn over the world before the frame is shown: the UI.
class RenderOverlay {
public:
    virtual void DrawOverlay(RenderDevice& device) = 0;

protected:
    ~RenderOverlay() = default;
};

/// Draws every active SpriteRenderer and TextMesh through the main camera, sorted by sorting order and
/// then by the order they first became active, in one geometry call per run of the same texture.
/// Three ways to run: into a window's device every frame; headless into a software surface only when a
/// capture asks for it (frames cost nothing otherwise); or with no device at all.
class RenderSystem : public EngineSystem {
public:
    /// Draws into `device` (a window's, owned by whoever opened the window) every frame and presents.
    static std::unique_ptr<RenderSystem> ForDevice(Engine& engine, RenderDevice& device);
    /// Draws into a software surface of width × height, only for Capture.
    static std::unique_ptr<RenderSystem> Headless(Engine& engine, int width, int height);
    /// Draws nothing; cameras convert for an output of width × height.
    static std::unique_ptr<RenderSystem> Null(Engine& engine, int width, int height);
    ~RenderSystem() override;

    void OnPlatformEvents(Engine& engine) override;
    void OnRender(Engine& engine) override;

    /// Draws the world as it is now and writes it as a PNG. False (logged) without a device or when
    /// the file cannot be written.
    bool Capture(const std::filesystem::path& png);
    /// Draws the world as it is now into the device, without presenting.
    void DrawWorld();
    /// Drawn after the world, in the order added, in every frame and capture. The overlay must outlive
    /// this system or be removed first (engine systems live and die together).
    void AddOverlay(RenderOverlay& overlay) { overlays_.push_back(&overlay); }
    void RemoveOverlay(RenderOverlay& overlay) { std::erase(overlays_, &overlay); }

    RenderDevice* device() const { return device_; }

    struct Stats {
        int sprites = 0;
        int texts = 0;
        int glyphs = 0;
        int drawCalls = 0;
    };
    /// What the last drawing drew.
    const Stats& lastStats() const { return stats_; }

private:
    struct View {
        Vec3 eye;
        float pixelsPerUnit = 1;
        float width = 0;
        float height = 0;
    };
    struct Item {
        uint64_t key;
        Renderer* renderer;
    };

    RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> owned, RenderDevice* device, bool everyFrame,
                 int width, int height);
    void SyncOutputSize(RenderWorld& world);
    void DrawSprite(const View& view, SpriteRenderer& sprite);
    void DrawText(const View& view, RenderWorld& world, TextMesh& text);
    /// Corners in world units, bottom-left first and counter-clockwise, with their texture coordinates.
    /// False when the quad is off screen.
    bool AddQuad(const View& view, const Texture& texture, const Vec2 (&corners)[4], float u0, float v0,
                 float u1, float v1, SDL_Color color);
    void Flush();
    void DrawOverlays();

    Engine* engine_;
    std::unique_ptr<RenderDevice> owned_;
    RenderDevice* device_;
    bool everyFrame_;
    int width_;
    int height_;
    Stats stats_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    const Texture* batchTexture_ = nullptr;
    std::vector<RenderOverlay*> overlays_;
};

}  // namespace mirevo
