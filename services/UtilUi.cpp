/*
 * Greys UI images and text, moves objects between render layers, and turns the main camera's view
 * into a PNG. Greying and layer changes act at once on the objects handed in, while layer names
 * are first resolved through a small fixed table. The picture path has two halves: one draws the
 * world, reads the frame back and shrinks it into tightly packed RGB rows, and the other wraps
 * such rows in an SDL surface and writes them out. The packed layout, width times three bytes per
 * row, is what the two halves share.
 */
#include <SDL_image.h>
#include <SDL_surface.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Util.h"

namespace {

// Recurses depth first. An inactive child ends the walk on its branch, so neither it nor anything
// below it changes layer. The root itself is left to the caller.
void SetLayerOfActiveDescendants(mirevo::SceneObject& obj, int layer) {
    for (size_t k = 0; k < obj.childCount(); ++k) {
        mirevo::SceneObject& child = obj.child(k);
        if (child.activeInHierarchy()) {
            child.SetLayer(layer);
            SetLayerOfActiveDescendants(child, layer);
        }
    }
}

}  // namespace

void Util::SetGrey(mirevo::SceneObject* go, bool changeGrey) {
    if (go == nullptr) {
        return;
    }
    if (auto* image = go->GetComponent<mirevo::Image>()) {
        image->grey = changeGrey;
    }
    if (auto* text = go->GetComponent<mirevo::Text>()) {
        text->grey = changeGrey;
    }
}

void Util::SetGreyWithChildren(mirevo::SceneObject* go, bool changeGrey) {
    if (go == nullptr) {
        return;
    }
    // The images and texts are gathered in separate passes because an object may carry either one,
    // or both.
    std::vector<mirevo::Image*> images;
    go->GetComponentsInChildren<mirevo::Image>(images, true);
    for (mirevo::Image* image : images) {
        image->grey = changeGrey;
    }
    std::vector<mirevo::Text*> texts;
    go->GetComponentsInChildren<mirevo::Text>(texts, true);
    for (mirevo::Text* text : texts) {
        text->grey = changeGrey;
    }
}

// The match is exact and case-sensitive, so "ui" gives none. Number 3 has no entry.
std::optional<int> Util::LayerFromName(std::string_view layerName) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{{
        {"Default", 0},
        {"TransparentFX", 1},
        {"Ignore Raycast", 2},
        {"Water", 4},
        {"UI", 5},
    }};
    for (const auto& [name, layer] : kLayers) {
        if (name == layerName) {
            return layer;
        }
    }
    return std::nullopt;
}

bool Util::ChangeGameObjectLayer(mirevo::SceneObject* obj, std::string_view layerName, bool incoludChild) {
    if (obj == nullptr) {
        return false;
    }
    // The name is resolved before anything is touched, so an unknown one cannot leave the
    // hierarchy half changed.
    std::optional<int> layer = LayerFromName(layerName);
    if (!layer) {
        obj->engine().log().Error("ChangeGameObjectLayer: no layer named \"" + std::string(layerName) + "\"");
        return false;
    }
    obj->SetLayer(*layer);
    if (incoludChild) {
        SetLayerOfActiveDescendants(*obj, *layer);
    }
    return true;
}

std::unique_ptr<Util::Texture2D> Util::GetCamViewTex(mirevo::Camera* cam) {
    if (cam == nullptr) {
        return nullptr;
    }
    // The engine, and with it the log, is reached through the camera, which is why a null camera
    // returns without a message.
    mirevo::Engine& engine = cam->engine();
    auto* renderer = engine.GetSystem<mirevo::RenderSystem>();
    if (renderer == nullptr || renderer->device() == nullptr) {
        engine.log().Error("GetCamViewTex: there is no device to draw the camera with");
        return nullptr;
    }
    if (cam != mirevo::Camera::main(engine)) {
        engine.log().Error("GetCamViewTex: only the main camera can be drawn");
        return nullptr;
    }
    // The draw must come before the read, so that the pixels show the world as it is now. The
    // surface read back is owned here and has to be freed on every path below.
    renderer->DrawWorld();
    SDL_Surface* full = renderer->device()->ReadPixels();
    if (full == nullptr) {
        engine.log().Error(std::string("GetCamViewTex: cannot read the picture: ") + SDL_GetError());
        return nullptr;
    }
    // Integer halving: 1081x2340 becomes 540x1170. A side of one pixel becomes 0, in which case no
    // target surface is created and the call ends in the failure branch.
    int width = full->w / 2;
    int height = full->h / 2;
    SDL_Surface* half = width > 0 && height > 0
                            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24)
                            : nullptr;
    bool ok = half != nullptr && SDL_BlitScaled(full, nullptr, half, nullptr) == 0;
    SDL_FreeSurface(full);
    if (!ok) {
        engine.log().Error(std::string("GetCamViewTex: cannot shrink the picture: ") + SDL_GetError());
        // SDL accepts a null surface here, so this also covers the case where the smaller surface
        // was never created.
        SDL_FreeSurface(half);
        return nullptr;
    }
    auto tex = std::make_unique<Texture2D>();
    tex->width = width;
    tex->height = height;
    size_t row = static_cast<size_t>(width) * 3;
    tex->pixels.resize(row * static_cast<size_t>(height));
    SDL_LockSurface(half);
    // Copied row by row because SDL may pad its rows: 541 pixels need 1623 bytes, yet the pitch
    // can be 1624. One copy of the whole block would carry the padding along and skew the picture.
    for (int y = 0; y < height; ++y) {
        std::memcpy(tex->pixels.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(half->pixels) +
                        static_cast<size_t>(half->pitch) * static_cast<size_t>(y),
                    row);
    }
    SDL_UnlockSurface(half);
    SDL_FreeSurface(half);
    return tex;
}

bool Util::SaveTexToPng(mirevo::Engine& engine, const Texture2D* tex, const std::filesystem::path& pngPath) {
    if (tex == nullptr || pngPath.empty()) {
        return false;
    }
    size_t row = static_cast<size_t>(tex->width) * 3;
    // SDL takes the buffer's size on trust, so a vector that is too short would be read past its
    // end. A 2x2 picture must hold exactly 12 bytes.
    if (tex->width <= 0 || tex->height <= 0 || tex->pixels.size() != row * static_cast<size_t>(tex->height)) {
        engine.log().Error("SaveTexToPng: the picture for " + pngPath.string() + " is malformed");
        return false;
    }
    // SDL only reads the pixels here, whatever the const-less signature says.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(tex->pixels.data()), tex->width, tex->height,
                                           24, static_cast<int>(row), SDL_PIXELFORMAT_RGB24);
    bool ok = surface != nullptr && IMG_SavePNG(surface, pngPath.string().c_str()) == 0;
    if (!ok) {
        engine.log().Error("SaveTexToPng: cannot write " + pngPath.string() + ": " + IMG_GetError());
    }
    // The surface only borrows the pixels, so freeing it leaves `tex` intact.
    SDL_FreeSurface(surface);
    return ok;
}
