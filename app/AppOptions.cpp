/*
 * Turns the parsed command line into folders and sizes, and runs the prefs sub-command on the
 * store with no engine around it. Both folder lookups take an explicit option first and then fall
 * back step by step.
 */
#include "app/AppOptions.h"

#include <SDL.h>

#include <spdlog/sinks/stdout_color_sinks.h>

#include <charconv>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/resources/Resources.h"

std::filesystem::path ResolveDataDir(const AppOptions& options) {
    if (!options.dataDir.empty()) {
        return options.dataDir;
    }
    char* pref = SDL_GetPrefPath("Mirevo", "Mirevo");
    if (pref == nullptr) {
        return std::filesystem::current_path() / "save";
    }
    std::filesystem::path dir(pref);
    // The string belongs to SDL, so it is copied into `dir` first and then given back with
    // SDL_free.
    SDL_free(pref);
    return dir;
}

std::filesystem::path ResolveAssetsDir(const AppOptions& options) {
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    if (auto next = mirevo::Resources::FindNextToExecutable()) {
        return *next;
    }
    return std::filesystem::current_path() / "assets";
}

bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    // from_chars stops at the first character that is not part of a number, so both end pointers
    // are compared too: "540x960" passes, while "540x960px" stops short of the end and fails.
    auto [e1, c1] = std::from_chars(text.data(), text.data() + x, w);
    auto [e2, c2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (c1 != std::errc() || c2 != std::errc() || e1 != text.data() + x || e2 != text.data() + text.size() ||
        w < 16 || h < 16 || w > 8192 || h > 8192) {
        return false;
    }
    // The outputs are written only after every check, so a failed parse leaves the caller's values
    // alone.
    width = w;
    height = h;
    return true;
}

int RunPrefs(const AppOptions& options, const std::vector<std::string>& args) {
    // The tool's own output is the answer; of the log only errors (a save set aside, a refused write).
    mirevo::Log log;
    log.SilenceConsole();
    auto errors = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    errors->set_level(spdlog::level::err);
    log.AddSink(errors);
    mirevo::PreferenceStore store(log);
    std::filesystem::path file = ResolveDataDir(options) / "prefs.db";
    store.Open(file);
    int code = mirevo::RunPrefsCommand(store, args, std::cout, std::cerr);
    if (!store.Commit()) {
        std::cerr << "could not write " << file.string() << "\n";
        // A failed write turns success into 1 but keeps a non-zero code from the command itself.
        return code == 0 ? 1 : code;
    }
    return code;
}
