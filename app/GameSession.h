#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"

/// The running game: an engine with its store opened on the save folder and the game scene loaded.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);

    mirevo::Engine& engine() { return *engine_; }
    /// One frame; the wall clock of a headless run moves with it.
    void Frame(double seconds);

private:
    std::unique_ptr<mirevo::Engine> engine_;
};
