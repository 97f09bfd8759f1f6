#include "app/AppOptions.h"

#include <SDL.h>

#include <iostream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/PreferenceStore.h"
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

int RunPrefs(const AppOptions& options, const std::vector<std::string>& args) {
    mirevo::Log log;
    mirevo::PreferenceStore store(log);
    std::filesystem::path file = ResolveDataDir(options) / "prefs.db";
    store.Open(file);
    int code = mirevo::RunPrefsCommand(store, args, std::cout, std::cerr);
    if (!store.Commit()) {
        std::cerr << "could not write " << file.string() << "\n";
        return code == 0 ? 1 : code;
    }
    return code;
}
