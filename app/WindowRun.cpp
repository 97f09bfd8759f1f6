#include <SDL.h>

#include <iostream>

#include "app/AppOptions.h"
#include "app/GameSession.h"

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr Uint32 kFrameMs = 1000 / 30;

/// Tells the engine what the window manager reports: focus, minimise (our pause) and closing.
bool PumpWindowEvents(mirevo::Engine& engine) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        switch (ev.type) {
            case SDL_QUIT:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetFocus(false);
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                engine.SetFocus(true);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

int RunWindow(const AppOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "cannot start the display: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Mirevo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                          kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::cerr << "cannot open the window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    {
        GameSession session(options);
        Uint64 last = SDL_GetTicks64();
        while (PumpWindowEvents(session.engine()) && !session.engine().quitRequested()) {
            Uint64 now = SDL_GetTicks64();
            session.Frame(static_cast<double>(now - last) / 1000.0);
            last = now;
            if (renderer != nullptr) {
                SDL_SetRenderDrawColor(renderer, 0x1d, 0x23, 0x33, 0xff);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
            }
            Uint64 spent = SDL_GetTicks64() - now;
            if (spent < kFrameMs) {
                SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
            }
        }
        session.engine().Quit();
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
