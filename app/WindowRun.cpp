#include <SDL.h>

#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"

namespace {

// A frame never starts sooner than this after the last one began, vsync or not.
constexpr Uint64 kMinFrameMs = 1000 / 60;

}  // namespace

int RunWindow(const AppOptions& options) {
    GameSession session(options);
    mirevo::Engine& engine = session.engine();
    mirevo::WindowSystem::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    auto window = mirevo::WindowSystem::Open(engine.log(), windowOptions);
    if (window == nullptr) {
        std::cerr << "cannot open the game's window (see the log); try --headless\n";
        return 1;
    }
    auto render = mirevo::RenderSystem::ForDevice(engine, window->device());
    // The pump goes before the render system, which then reads the drawable size the pump has just seen.
    engine.AddSystem(std::move(window));
    engine.AddSystem(std::move(render));
    session.Start();

    Uint64 last = SDL_GetTicks64();
    while (!engine.quitRequested()) {
        Uint64 now = SDL_GetTicks64();
        session.Frame(static_cast<double>(now - last) / 1000.0);
        last = now;
        Uint64 spent = SDL_GetTicks64() - now;
        if (spent < kMinFrameMs) {
            SDL_Delay(static_cast<Uint32>(kMinFrameMs - spent));
        }
    }
    return 0;
}
