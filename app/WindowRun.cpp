#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/window/WindowSystem.h"

namespace {

/// Frames at the game's rate in real time, for `seconds` or, with a negative time, until the player
/// closes the window.
void PlayInRealTime(GameSession& session, Uint64 minFrameMs, double seconds) {
    mirevo::Engine& engine = session.engine();
    Uint64 start = SDL_GetTicks64();
    Uint64 last = start;
    while (!engine.quitRequested() && (seconds < 0 || static_cast<double>(last - start) < seconds * 1000.0)) {
        Uint64 now = SDL_GetTicks64();
        session.Frame(static_cast<double>(now - last) / 1000.0);
        last = now;
        Uint64 spent = SDL_GetTicks64() - now;
        if (spent < minFrameMs) {
            SDL_Delay(static_cast<Uint32>(minFrameMs - spent));
        }
    }
}

}  // namespace

int RunWindow(const AppOptions& options) {
    std::vector<ScriptStep> steps;
    if (!options.script.empty() && !LoadScript(options.script, steps)) {
        return 2;
    }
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
    mirevo::PointerQueue& pointers = window->pointers();
    // The pump goes before the render system, which then reads the drawable size the pump has just seen.
    engine.AddSystem(std::move(window));
    engine.AddSystem(std::move(render));
    session.Start(&pointers);
    // The phone game runs at 30 frames a second; a frame never starts sooner than that, vsync or not.
    int fps = std::max(1, engine.settings().GetInt("main", "targetFrameRate", 30));
    const Uint64 minFrameMs = 1000 / static_cast<Uint64>(fps);

    // A script drives the real window as it does the headless game, its waits in real time.
    int code =
        RunScript(session, steps, [&](double seconds) { PlayInRealTime(session, minFrameMs, seconds); });
    PlayInRealTime(session, minFrameMs, -1);
    return code;
}
