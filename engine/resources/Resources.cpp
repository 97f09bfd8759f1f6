/*
 * Maps resource paths to files under a root folder and reads them whole. LoadText goes through
 * LoadBytes, which asks Resolve for the file and then reads it with ReadAll. A path that resolves
 * to nothing gives none silently, while a file that is found but cannot be opened is also logged.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace mirevo {

namespace {

// Compares whole path components, so "a/../b" is refused although it would stay under the root,
// while "a..b" passes.
bool StaysInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') {
        return false;
    }
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// None means the file could not be opened; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, bytes.data(), 1, bytes.size());
        // A short read leaves just the bytes that arrived, without a zero-filled tail.
        bytes.resize(got);
    } else {
        // SDL_RWsize is negative when the size is unknown, so the stream is read in chunks until
        // nothing more comes.
        uint8_t buf[4096];
        size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
            bytes.insert(bytes.end(), buf, buf + got);
        }
    }
    SDL_RWclose(rw);
    return bytes;
}

}  // namespace

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(&log) {}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, const std::vector<std::string_view>& extensions) const {
    if (!StaysInside(path)) {
        return std::nullopt;
    }
    // The exact name wins over the extensions, which are then tried in the caller's order. The
    // error_code overloads make a failed lookup count as no file instead of throwing.
    std::filesystem::path base = root_ / std::string(path);
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) {
        return base;
    }
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces, so "a.b" with ".txt" becomes "a.b.txt".
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(
    std::string_view path, const std::vector<std::string_view>& extensions) const {
    auto file = Resolve(path, extensions);
    if (!file) {
        return std::nullopt;
    }
    auto bytes = ReadAll(*file);
    if (!bytes) {
        log_->Error("cannot read resource " + file->string() + ": " + SDL_GetError());
    }
    return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto bytes = LoadBytes(path, {".txt", ".json", ".csv"});
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::filesystem::path> Resources::FindNextToExecutable() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path dir = std::filesystem::path(base) / "assets";
    // SDL allocated this string, so SDL must free it, after the path has copied it.
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return dir;
    }
    return std::nullopt;
}

}  // namespace mirevo
