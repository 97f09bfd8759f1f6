#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace mirevo {

class Engine;
class Log;
class Resources;

/// The engine's sprites by resource path, each PNG decoded once and kept for the life of the engine,
/// so the pointers it hands out stay valid. Pictures up to kPackedLimit pixels a side share atlas pages,
/// so a board of many kinds of bodies draws from one texture.
class SpriteLibrary {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPackedLimit = 512;

    SpriteLibrary(const Resources& resources, Log& log);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    /// "Art/Board/employee_qa" (".png" is added). None if there is no such picture; that is logged once.
    const Sprite* Get(std::string_view resourcePath);
    /// A sprite from pixels made in memory, found by Get under `name` from then on. Takes ownership of
    /// `pixels` (any format). A name already in use keeps its sprite and the new pixels are dropped.
    const Sprite* Add(std::string name, SDL_Surface* pixels,
                      float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);

private:
    struct Entry {
        std::unique_ptr<Texture> texture;  // none for a picture on a shared page
        std::unique_ptr<Sprite> sprite;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    const Sprite* Store(std::string name, SDL_Surface* pixels, float pixelsPerUnit);
    /// Copies `pixels` into a page; none when it is too big to share one.
    const Texture* Pack(SDL_Surface* pixels, PixelRect& rect);

    const Resources* resources_;
    Log* log_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::vector<Page> pages_;
};

/// The sprite library of this engine.
SpriteLibrary& Sprites(Engine& engine);

}  // namespace mirevo
