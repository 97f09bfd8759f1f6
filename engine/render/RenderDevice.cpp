#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace mirevo {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Scaled copies unused for this many frames are dropped.
constexpr uint64_t kScaledCopyFrames = 60;
// At most this many tints of one texture get uploads of their own in software.
constexpr int kTintedCopies = 4;

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void Tint(SDL_Texture* texture, SDL_Color& current, SDL_Color wanted) {
    if (current.r != wanted.r || current.g != wanted.g || current.b != wanted.b) {
        SDL_SetTextureColorMod(texture, wanted.r, wanted.g, wanted.b);
    }
    if (current.a != wanted.a) {
        SDL_SetTextureAlphaMod(texture, wanted.a);
    }
    current = wanted;
}

/// Multiplies an ARGB8888 surface by a colour, as a colour and alpha mod would when drawing.
void BakeTint(SDL_Surface* pixels, SDL_Color color) {
    if (SameColor(color, SDL_Color{255, 255, 255, 255}) || SDL_LockSurface(pixels) != 0) {
        return;
    }
    for (int y = 0; y < pixels->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            uint32_t p = row[x];
            uint32_t a = ((p >> 24) * color.a + 127) / 255;
            uint32_t r = (((p >> 16) & 0xFF) * color.r + 127) / 255;
            uint32_t g = (((p >> 8) & 0xFF) * color.g + 127) / 255;
            uint32_t b = ((p & 0xFF) * color.b + 127) / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(pixels);
}

/// `source` of `pixels` scaled to width × height: halved with a box filter while that stays at or above
/// the target, then filtered once more to the exact size, so small copies of big art do not alias.
SDL_Surface* Downscale(SDL_Surface* pixels, SDL_Rect source, int width, int height) {
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) {
        return nullptr;
    }
    SDL_Surface* current =
        SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (current == nullptr) {
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pixels, &source, current, nullptr);
    while (current->w >= width * 2 && current->h >= height * 2) {
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, current->w / 2, current->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (half == nullptr || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            break;
        }
        SDL_FreeSurface(current);
        current = half;
    }
    if (current->w == width && current->h == height) {
        return current;
    }
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (exact != nullptr && SDL_SoftStretchLinear(current, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    SDL_FreeSurface(current);
    return exact;
}

}  // namespace

size_t RenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = k.serial;
    for (int v :
         {static_cast<int>(k.version), k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.rgba)}) {
        h = h * 1000003u ^ static_cast<size_t>(v);
    }
    return h;
}

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window, Log& log) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    bool software = false;
    if (renderer == nullptr) {
        log.Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (renderer == nullptr) {
        log.Error(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        log.Info(std::string("renderer: ") + info.name);
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, software, log));
}

std::unique_ptr<RenderDevice> RenderDevice::Offscreen(int width, int height, Log& log) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) {
        log.Error(std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                  " surface to draw into: " + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer == nullptr) {
        log.Error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, target, true, log));
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, Log& log)
    : renderer_(renderer), target_(target), software_(software), log_(&log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

RenderDevice::~RenderDevice() {
    for (auto& [serial, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
    for (auto& [key, copy] : scaled_) {
        Release(copy);
    }
    SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) {
        SDL_FreeSurface(target_);
    }
}

int RenderDevice::width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::Clear(Color color) {
    ++frame_;
    std::sort(askedThisFrame_.begin(), askedThisFrame_.end());
    askedLastFrame_.swap(askedThisFrame_);
    askedThisFrame_.clear();
    if (software_ && frame_ % kScaledCopyFrames == 0) {
        DropStaleCopies();
    }
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

RenderDevice::Upload* RenderDevice::Prepare(const Texture& texture, SDL_Color tint) {
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    auto keyOf = [&](SDL_Color c) {
        return (static_cast<uint64_t>(texture.serial()) << 32) |
               (static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
                static_cast<uint64_t>(c.b) << 8 | c.a);
    };
    auto base = uploads_.find(keyOf(kWhite));
    bool ownTint = software_ && !SameColor(tint, kWhite);
    if (ownTint) {
        if (auto it = uploads_.find(keyOf(tint)); it != uploads_.end()) {
            ownTint = true;
        } else if (base == uploads_.end() || base->second.tintedCopies >= kTintedCopies) {
            ownTint = false;
        } else {
            ++base->second.tintedCopies;
        }
    }
    Upload& upload = uploads_[keyOf(ownTint ? tint : kWhite)];
    if (upload.texture == nullptr) {
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (upload.texture == nullptr) {
            log_->Error(std::string("cannot make a texture: ") + SDL_GetError());
            uploads_.erase(keyOf(ownTint ? tint : kWhite));
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        // Software scaling with filtering makes a temporary surface per draw; nearest does not.
        SDL_SetTextureScaleMode(upload.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        upload.version = texture.version() + 1;
    }
    if (upload.version != texture.version()) {
        SDL_Surface* pixels = texture.pixels();
        SDL_UpdateTexture(upload.texture, nullptr, pixels->pixels, pixels->pitch);
        upload.version = texture.version();
    }
    Tint(upload.texture, upload.tint, tint);
    return &upload;
}

void RenderDevice::DrawQuads(const Texture& texture, const SDL_Vertex* vertices, int quadCount) {
    if (quadCount <= 0) {
        return;
    }
    if (software_) {
        DrawQuadsInSoftware(texture, vertices, quadCount);
        return;
    }
    Upload* upload = Prepare(texture, SDL_Color{255, 255, 255, 255});
    if (upload == nullptr) {
        return;
    }
    auto needed = static_cast<size_t>(quadCount) * 6;
    for (size_t q = indices_.size() / 6; indices_.size() < needed; ++q) {
        int v = static_cast<int>(q * 4);
        indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
    }
    SDL_RenderGeometry(renderer_, upload->texture, vertices, quadCount * 4, indices_.data(), quadCount * 6);
}

// SDL's software triangle filler is slow here and overflows (and crashes) on big triangles of big
// textures, so in software every quad is a rectangle copy, as later SDL versions do themselves. Copies
// of a picture at a size that recurs frame after frame use a copy scaled once, which SDL blends several
// times faster; glyphs, whose sizes come and go, scale as they are drawn, clipped to the screen first
// because SDL scales anything that crosses its edge through a temporary surface.
void RenderDevice::DrawQuadsInSoftware(const Texture& texture, const SDL_Vertex* vertices, int quadCount) {
    auto tw = static_cast<float>(texture.width());
    auto th = static_cast<float>(texture.height());
    auto screenW = static_cast<float>(width());
    auto screenH = static_cast<float>(height());
    for (int q = 0; q < quadCount; ++q) {
        const SDL_Vertex* v = vertices + static_cast<ptrdiff_t>(q) * 4;
        const SDL_FPoint& bl = v[0].position;
        const SDL_FPoint& br = v[1].position;
        const SDL_FPoint& tr = v[2].position;
        const SDL_FPoint& tl = v[3].position;
        float ex = br.x - bl.x;
        float ey = br.y - bl.y;
        float fx = tl.x - bl.x;
        float fy = tl.y - bl.y;
        float w = std::sqrt(ex * ex + ey * ey);
        float h = std::sqrt(fx * fx + fy * fy);
        if (w < 0.5f || h < 0.5f) {
            continue;
        }
        float u0 = v[3].tex_coord.x;
        float u1 = v[2].tex_coord.x;
        float v0 = v[3].tex_coord.y;
        float v1 = v[0].tex_coord.y;
        int flip = (u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) ^ (v1 < v0 ? SDL_FLIP_VERTICAL : 0);
        // With y down, an unmirrored quad turns counter-clockwise on screen from its bottom edge to its
        // left edge; the other way round it was mirrored by a negative scale.
        if (ex * fy - ey * fx > 0) {
            flip ^= SDL_FLIP_VERTICAL;
        }
        double angle = std::atan2(ey, ex) * 180.0 / std::numbers::pi;
        float sx = std::min(u0, u1) * tw;
        float sy = std::min(v0, v1) * th;
        float sw = std::abs(u1 - u0) * tw;
        float sh = std::abs(v1 - v0) * th;
        float cx = (bl.x + tr.x) * 0.5f;
        float cy = (bl.y + tr.y) * 0.5f;
        SDL_Color color = v[0].color;
        if (flip == 0 && std::abs(angle) < 0.01) {
            SDL_Rect source{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                            static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
            // Glyphs go this way too once a target surface exists: shrinking texts pass through the same
            // few sizes frame after frame, so their copies are reused just as the bugs' are.
            if (texture.kind() == Texture::Kind::Picture || target_ != nullptr) {
                int iw = static_cast<int>(std::lround(w));
                int ih = static_cast<int>(std::lround(h));
                if (Scaled* copy = ScaledCopy(texture, source, iw, ih, color)) {
                    SDL_Rect to{static_cast<int>(std::lround(cx - static_cast<float>(iw) * 0.5f)),
                                static_cast<int>(std::lround(cy - static_cast<float>(ih) * 0.5f)), iw, ih};
                    if (copy->surface != nullptr) {
                        // What the renderer has queued lands first, so the picture keeps its place;
                        // the renderer's clip (a scroll view's) holds for the direct copy too.
                        SDL_RenderFlush(renderer_);
                        SDL_Rect clip;
                        if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
                            SDL_RenderGetClipRect(renderer_, &clip);
                            SDL_SetClipRect(target_, &clip);
                        } else {
                            SDL_SetClipRect(target_, nullptr);
                        }
                        SDL_BlitSurface(copy->surface, nullptr, target_, &to);
                    } else {
                        SDL_RenderCopy(renderer_, copy->texture, nullptr, &to);
                    }
                    continue;
                }
            }
            // Clip in float, source and destination alike, then round once.
            float x0 = cx - w * 0.5f;
            float y0 = cy - h * 0.5f;
            float cx0 = std::max(x0, 0.0f);
            float cy0 = std::max(y0, 0.0f);
            float cx1 = std::min(x0 + w, screenW);
            float cy1 = std::min(y0 + h, screenH);
            if (cx1 - cx0 < 0.5f || cy1 - cy0 < 0.5f) {
                continue;
            }
            float kx = sw / w;
            float ky = sh / h;
            SDL_Rect to{static_cast<int>(std::lround(cx0)), static_cast<int>(std::lround(cy0)), 0, 0};
            to.w = static_cast<int>(std::lround(cx1)) - to.x;
            to.h = static_cast<int>(std::lround(cy1)) - to.y;
            source = {static_cast<int>(std::lround(sx + (cx0 - x0) * kx)),
                      static_cast<int>(std::lround(sy + (cy0 - y0) * ky)),
                      std::max(1, static_cast<int>(std::lround((cx1 - cx0) * kx))),
                      std::max(1, static_cast<int>(std::lround((cy1 - cy0) * ky)))};
            if (to.w > 0 && to.h > 0) {
                if (Upload* upload = Prepare(texture, color)) {
                    SDL_RenderCopy(renderer_, upload->texture, &source, &to);
                }
            }
            continue;
        }
        if (Upload* upload = Prepare(texture, color)) {
            SDL_Rect source{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                            static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
            SDL_FRect to{cx - w * 0.5f, cy - h * 0.5f, w, h};
            SDL_RenderCopyExF(renderer_, upload->texture, &source, &to, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

RenderDevice::Scaled* RenderDevice::ScaledCopy(const Texture& texture, const SDL_Rect& source, int width,
                                               int height, SDL_Color color) {
    uint32_t rgba = static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
                    static_cast<uint32_t>(color.b) << 8 | color.a;
    ScaledKey key{
        texture.serial(), texture.version(), source.x, source.y, source.w, source.h, width, height, rgba};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // A size is kept only once it was asked for in the frame before too; sizes that pass by (a
        // row sliding under a scroll view's edge) are remembered in two flat lists, allocation-free.
        bool askedBefore = std::binary_search(askedLastFrame_.begin(), askedLastFrame_.end(), key);
        askedThisFrame_.push_back(key);
        if (!askedBefore) {
            return nullptr;
        }
        it = scaled_.try_emplace(key).first;
    }
    Scaled& copy = it->second;
    copy.lastUsed = frame_;
    // Copies for an offscreen target are run-length encoded surfaces with their tint baked in: their
    // transparent pixels are skipped and their opaque runs copied, several times faster than blending
    // every pixel.
    bool direct = target_ != nullptr;
    if ((direct && copy.surface != nullptr) || (!direct && copy.texture != nullptr)) {
        return &copy;
    }
    SDL_Surface* pixels = Downscale(texture.pixels(), source, width, height);
    if (pixels == nullptr) {
        return nullptr;
    }
    if (direct) {
        BakeTint(pixels, color);
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(pixels, 1);
        copy.surface = pixels;
        return &copy;
    }
    copy.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    SDL_FreeSurface(pixels);
    if (copy.texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    copy.color = {255, 255, 255, 255};
    Tint(copy.texture, copy.color, color);
    return &copy;
}

void RenderDevice::Release(Scaled& copy) {
    if (copy.texture != nullptr) {
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }
    if (copy.surface != nullptr) {
        SDL_FreeSurface(copy.surface);
        copy.surface = nullptr;
    }
}

void RenderDevice::DropStaleCopies() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed > kScaledCopyFrames) {
            Release(it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

SDL_Surface* RenderDevice::ReadPixels() const {
    int w = width();
    int h = height();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        log_->Error(std::string("cannot read the drawn pixels: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool RenderDevice::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* pixels = ReadPixels();
    if (pixels == nullptr) {
        return false;
    }
    // Written next to its place and then renamed, so whoever waits for the file never reads half of it.
    std::filesystem::path partial = file;
    partial += ".partial";
    bool ok = IMG_SavePNG(pixels, partial.string().c_str()) == 0;
    SDL_FreeSurface(pixels);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(partial, file, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(partial, ec);
        log_->Error("cannot write the screenshot " + file.string() + ": " +
                    (ec ? ec.message() : IMG_GetError()));
    }
    return ok;
}

}  // namespace mirevo
