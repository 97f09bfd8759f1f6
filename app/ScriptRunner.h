#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessScript.h"

/// Reads a script file; false (with the reason and line on stderr) when it cannot.
bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& steps);

/// Runs a script's steps on the session; `play(seconds)` lets the game run that long, on the simulated
/// clock headless or in real time in a window. Returns the exit code.
int RunScript(GameSession& session, const std::vector<ScriptStep>& steps,
              const std::function<void(double)>& play);
