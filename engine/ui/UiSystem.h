#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/UiPainter.h"

namespace mirevo {

class Engine;
class RenderDevice;

/// Lays the canvases out every frame in the render stage and draws them over the world when asked:
/// canvases by sorting order, each graphic in sibling order, quads batched per texture and clip, text
/// from the glyph atlas, everything outside a RectMask cut away. After the first frames have cached
/// their glyphs, an unchanged UI lays out and draws without allocating.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(&engine) {}

    /// Keeps rectangles, layout groups and text layouts current even when nothing is drawn (headless).
    void OnRender(Engine& engine) override;
    /// Lays the UI out for the device's output and draws it over what the device holds, without
    /// presenting: call it after the world is drawn and before the device presents or is captured.
    void Draw(RenderDevice& device);

    struct Stats {
        int graphics = 0;
        int quads = 0;
        int drawCalls = 0;
    };
    /// What the last Draw drew.
    const Stats& lastStats() const { return stats_; }

private:
    Engine* engine_;
    UiPainter painter_;
    Stats stats_;
};

}  // namespace mirevo
