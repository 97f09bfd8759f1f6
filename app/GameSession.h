#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace mirevo {
class PointerQueue;
}

/// Draws the UI over the world in every frame and capture.
class UiOverlay : public mirevo::RenderOverlay {
public:
    explicit UiOverlay(mirevo::UiSystem& ui) : ui_(&ui) {}
    void DrawOverlay(mirevo::RenderDevice& device) override { ui_->Draw(device); }

private:
    mirevo::UiSystem* ui_;
};

/// The running game: an engine with its store opened on the save folder, then, once the caller has
/// added its window or headless renderer, the game scene.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    mirevo::Engine& engine() { return *engine_; }
    /// Adds the physics, tween, timer and UI systems, loads the game scene with the persistent UI and
    /// starts it. The renderer must be in place, since the board is laid out over the screen it draws.
    /// `pointers` is the window's pointer queue; headless runs have the event system's own.
    void Start(mirevo::PointerQueue* pointers = nullptr);
    /// One frame; the wall clock of a headless run moves with it.
    void Frame(double seconds);
    /// Lets `seconds` pass outside the game, as while it is paused (only the wall clock moves).
    void PassTime(double seconds);

private:
    std::unique_ptr<UiOverlay> overlay_;  // outlives the engine's render system, which calls it
    std::unique_ptr<mirevo::Engine> engine_;
};
