#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

/// The whole game state as the headless driver prints it: the store, the board, the last absence check
/// and the frame counters.
nlohmann::ordered_json StateJson(mirevo::Engine& engine);

/// What a tap on the terminal does: the top bar's "Tap" sound, then the play field's tapped bugs.
void TapTerminal(mirevo::Engine& engine);
