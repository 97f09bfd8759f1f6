#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirevo {

class Log;

/// Assets by the game's resource paths ("Sound/BGM", "UI/Art/ICON/x", "tables/PlayerDB.csv"), read
/// through SDL_RWops so an Android package reads the same way. A path without an extension matches the
/// first file with one of the extensions the caller accepts. A missing resource gives none.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log);

    const std::filesystem::path& root() const { return root_; }
    /// The file behind a resource path, or none. Paths that climb out of the assets folder give none.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 const std::vector<std::string_view>& extensions = {}) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path,
                                                  const std::vector<std::string_view>& extensions = {}) const;
    /// A text asset (".txt", ".json", ".csv" or as given).
    std::optional<std::string> LoadText(std::string_view path) const;

    /// The assets folder next to the running executable, if there is one.
    static std::optional<std::filesystem::path> FindNextToExecutable();

private:
    std::filesystem::path root_;
    Log* log_;
};

}  // namespace mirevo
