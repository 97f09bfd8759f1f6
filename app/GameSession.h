#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"

/// The running game: an engine with its store opened on the save folder, then, once the caller has
/// added its window or headless renderer, the game scene.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    mirevo::Engine& engine() { return *engine_; }
    /// Adds the physics and tween systems, loads the game scene and starts it; the renderer must be in
    /// place, since the board is laid out over the screen it draws.
    void Start();
    /// One frame; the wall clock of a headless run moves with it.
    void Frame(double seconds);
    /// Lets `seconds` pass outside the game, as while it is paused (only the wall clock moves).
    void PassTime(double seconds);

private:
    std::unique_ptr<mirevo::Engine> engine_;
};
