#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;    // empty: the platform's save folder
    std::filesystem::path assetsDir;  // empty: next to the executable
    uint32_t seed = 0;
    bool seedGiven = false;
    double seconds = 0;
    bool stateJson = false;
    std::filesystem::path script;
    int width = 540;  // window or screenshot size in pixels
    int height = 960;
};

/// Reads "WxH" (e.g. "1080x2340"); false if it is not two positive sizes.
bool ParseSize(const std::string& text, int& width, int& height);

/// Runs the game without a window on the simulated clock; returns the exit code.
int RunHeadless(const AppOptions& options);
/// Plays the game in a window; returns the exit code.
int RunWindow(const AppOptions& options);
/// Opens the save in `dataDir` and runs a prefs sub-command on it.
int RunPrefs(const AppOptions& options, const std::vector<std::string>& args);

/// The folder the store lives in: --data-dir, else the platform's save folder.
std::filesystem::path ResolveDataDir(const AppOptions& options);
/// The assets folder: --assets, else the one next to the executable, else ./assets.
std::filesystem::path ResolveAssetsDir(const AppOptions& options);
