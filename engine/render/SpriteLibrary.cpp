/*
 * Loads or accepts pictures and hands out sprites cached by name. Get decodes a PNG on the first
 * request, Add takes ready pixels, and both end in Store, which converts to ARGB8888 and lets Pack
 * copy small pictures into shared pages; the others get a texture of their own. Sharing pages lets
 * the render system draw different sprites in one batch. Surfaces passed along this path change
 * owner at each step, so callers must not free them.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/Resources.h"

namespace mirevo {

namespace {

// Clear pixels between packed pictures, so filtering at one's edge never picks up its neighbour.
constexpr int kPadding = 2;

}  // namespace

SpriteLibrary::SpriteLibrary(const Resources& resources, Log& log) : resources_(&resources), log_(&log) {}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite* SpriteLibrary::Get(std::string_view resourcePath) {
    if (auto it = entries_.find(resourcePath); it != entries_.end()) {
        return it->second.sprite.get();
    }
    std::string name(resourcePath);
    auto bytes = resources_->LoadBytes(resourcePath, {".png"});
    if (!bytes) {
        log_->Error("sprite " + name + " is missing");
        // An empty entry remembers the failure, so later calls return null without loading or
        // logging again.
        entries_.emplace(std::move(name), Entry{});
        return nullptr;
    }
    // SDL reads straight from `bytes`, which must stay alive until decoding ends. The 1 passed to
    // IMG_Load_RW makes it close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* decoded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (decoded == nullptr) {
        log_->Error("sprite " + name + " cannot be decoded: " + IMG_GetError());
        entries_.emplace(std::move(name), Entry{});
        return nullptr;
    }
    return Store(std::move(name), decoded, Sprite::kDefaultPixelsPerUnit);
}

const Sprite* SpriteLibrary::Add(std::string name, SDL_Surface* pixels, float pixelsPerUnit) {
    if (pixels == nullptr) {
        return nullptr;
    }
    // Only a real sprite blocks the name; an entry left by a failed load may be replaced.
    if (auto it = entries_.find(name); it != entries_.end() && it->second.sprite != nullptr) {
        log_->Error("sprite " + name + " exists already; the new pixels are dropped");
        SDL_FreeSurface(pixels);
        return it->second.sprite.get();
    }
    return Store(std::move(name), pixels, pixelsPerUnit);
}

const Sprite* SpriteLibrary::Store(std::string name, SDL_Surface* pixels, float pixelsPerUnit) {
    SDL_Surface* argb = pixels;
    if (pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
        // The conversion made a separate surface, so the source is freed whether or not it
        // succeeded.
        SDL_FreeSurface(pixels);
        if (argb == nullptr) {
            log_->Error("sprite " + name + " cannot be converted: " + SDL_GetError());
            entries_.insert_or_assign(std::move(name), Entry{});
            return nullptr;
        }
    }
    Entry entry;
    // Starts as the whole surface, which is right for a texture of its own; Pack changes x and y
    // only when it finds a place.
    PixelRect rect{0, 0, argb->w, argb->h};
    const Texture* texture = Pack(argb, rect);
    if (texture != nullptr) {
        SDL_FreeSurface(argb);
    } else {
        entry.texture = std::make_unique<Texture>(argb);
        texture = entry.texture.get();
    }
    entry.sprite = std::make_unique<Sprite>(*texture, rect, pixelsPerUnit);
    // The sprite lives on the heap, so this pointer stays valid when the entry is moved into the
    // map.
    const Sprite* sprite = entry.sprite.get();
    entries_.insert_or_assign(std::move(name), std::move(entry));
    return sprite;
}

const Texture* SpriteLibrary::Pack(SDL_Surface* pixels, PixelRect& rect) {
    if (pixels->w > kPackedLimit || pixels->h > kPackedLimit) {
        return nullptr;
    }
    Page* page = nullptr;
    for (Page& candidate : pages_) {
        if (candidate.packer.Place(pixels->w, pixels->h, rect.x, rect.y)) {
            page = &candidate;
            break;
        }
    }
    if (page == nullptr) {
        SDL_Surface* blank =
            SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (blank == nullptr) {
            return nullptr;
        }
        // The padding between pictures is never drawn over, so it has to start out transparent.
        SDL_FillRect(blank, nullptr, 0);
        // The texture is held by pointer, so sprites that refer to it stay valid when pages_ grows
        // and moves its elements.
        pages_.push_back({std::make_unique<Texture>(blank), ShelfPacker(kPageSize, kPadding)});
        page = &pages_.back();
        if (!page->packer.Place(pixels->w, pixels->h, rect.x, rect.y)) {
            return nullptr;
        }
    }
    SDL_Rect to{rect.x, rect.y, pixels->w, pixels->h};
    // Pixels must be copied as they are. With alpha blending, white at alpha 128 over the clear
    // page would be stored as mid grey and then darkened again when drawn.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pixels, nullptr, page->texture->pixels(), &to);
    // Tells the device to upload the page again before it next draws from it.
    page->texture->MarkChanged();
    return page->texture.get();
}

SpriteLibrary& Sprites(Engine& engine) {
    return RenderWorld::Of(engine).sprites();
}

}  // namespace mirevo
