#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/window/PointerQueue.h"

struct SDL_Window;
union SDL_Event;

namespace mirevo {

class Engine;
class Log;
class RenderDevice;

/// How window points map to output pixels: they differ on HiDPI screens.
struct PointerMapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};

/// Tells the engine what one SDL event means: focus gained or lost → SetFocus; minimised or restored,
/// sent to the background or back → SetPaused; closed → Quit. Mouse and touch become pointer events.
/// The mouse events SDL makes up from touches are skipped, since the touches arrive themselves.
void DispatchEvent(Engine& engine, const SDL_Event& event, const PointerMapping& mapping,
                   PointerQueue& pointers);

/// The game's window ("Mirevo", portrait, resizable, HiDPI) with its render device, and the pump of the
/// platform events stage.
class WindowSystem : public EngineSystem {
public:
    struct Options {
        std::string title = "Mirevo";
        int width = 540;  // window points
        int height = 960;
    };

    /// None (logged) when there is no display to open a window on.
    static std::unique_ptr<WindowSystem> Open(Log& log, const Options& options);
    ~WindowSystem() override;

    SDL_Window* window() const { return window_; }
    RenderDevice& device() const { return *device_; }
    PointerQueue& pointers() { return pointers_; }
    PointerMapping mapping() const;

    /// Drops what the last frame left in the pointer queue, then handles every pending event.
    void OnPlatformEvents(Engine& engine) override;

private:
    WindowSystem(SDL_Window* window, std::unique_ptr<RenderDevice> device);

    SDL_Window* window_;
    std::unique_ptr<RenderDevice> device_;
    PointerQueue pointers_;
};

}  // namespace mirevo
