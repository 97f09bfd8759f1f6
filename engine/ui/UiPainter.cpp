/*
 * Collects quads into a vertex list and sends them to the device in batches. Begin resets the
 * state, Add maps a quad through the current transform and clip and appends its four corners, and
 * a change of texture or clip flushes what was gathered before. End must follow the last Add, or
 * the final batch stays unsent. Positions keep y up until the corners are written, where they are
 * flipped for SDL.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"

namespace mirevo {

namespace {

Uint8 Channel(float v) {
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Widens a range narrower than one texel around its middle, kept far enough inside 0 to 1 not to
// leave the texture. With 4 texels, 0 to 0 becomes 0 to 0.25. A range that runs backwards stays
// backwards.
void AtLeastOneTexel(float& from, float& to, int texels) {
    float one = 1.0f / static_cast<float>(std::max(texels, 1));
    if (std::abs(to - from) < one) {
        float mid = std::clamp((from + to) * 0.5f, one * 0.5f, 1 - one * 0.5f);
        float half = to >= from ? one * 0.5f : -one * 0.5f;
        from = mid - half;
        to = mid + half;
    }
}

}  // namespace

void UiPainter::Begin(RenderDevice& device, UiTextures& textures) {
    device_ = &device;
    textures_ = &textures;
    screenHeight_ = static_cast<float>(device.height());
    screen_ = {0, 0, static_cast<float>(device.width()), screenHeight_};
    clip_ = screen_;
    batchClip_ = screen_;
    // Agrees with the null clip set on the renderer below; ApplyClip compares against this to skip
    // needless calls.
    appliedClip_ = screen_;
    batchTexture_ = nullptr;
    vertices_.clear();
    stats_ = {};
    SDL_RenderSetClipRect(device.renderer(), nullptr);
}

void UiPainter::End() {
    Flush();
    if (!(appliedClip_ == screen_)) {
        SDL_RenderSetClipRect(device_->renderer(), nullptr);
        appliedClip_ = screen_;
    }
}

void UiPainter::Add(const Texture& texture, const UiQuad& quad, Color color) {
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Alpha is tested after rounding, so one too faint to reach a single step of 255 draws
    // nothing.
    if (c.a == 0 || clip_.Empty()) {
        return;
    }
    SDL_FPoint corner[4];  // lower-left, lower-right, upper-right, upper-left, screen y down
    float u0 = quad.u0;
    float v0 = quad.v0;
    float u1 = quad.u1;
    float v1 = quad.v1;
    const Affine2& m = toScreen_;
    if (m.Upright()) {
        float x0 = m.a * quad.x0 + m.tx;
        float x1 = m.a * quad.x1 + m.tx;
        float y0 = m.d * quad.y0 + m.ty;
        float y1 = m.d * quad.y1 + m.ty;
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        float cx0 = std::max(x0, clip_.x0);
        float cx1 = std::min(x1, clip_.x1);
        float cy0 = std::max(y0, clip_.y0);
        float cy1 = std::min(y1, clip_.y1);
        if (cx1 <= cx0 || cy1 <= cy0) {
            return;
        }
        // Texture units per pixel, taken from the uncut size. A quad from x 0 to 100 with u 0 to
        // 1, cut at x 25, gets du 0.01 and a new u0 of 0.25.
        float du = (u1 - u0) / (x1 - x0);
        float dv = (v1 - v0) / (y1 - y0);  // v grows downwards while y grows upwards
        u0 += (cx0 - x0) * du;
        u1 -= (x1 - cx1) * du;
        v0 += (y1 - cy1) * dv;
        v1 -= (cy0 - y0) * dv;
        // A sliver keeps at least one texel: devices scale from whole source pixels.
        AtLeastOneTexel(u0, u1, texture.width());
        AtLeastOneTexel(v0, v1, texture.height());
        corner[0] = {cx0, screenHeight_ - cy0};
        corner[1] = {cx1, screenHeight_ - cy0};
        corner[2] = {cx1, screenHeight_ - cy1};
        corner[3] = {cx0, screenHeight_ - cy1};
    } else {
        Vec2 p[4] = {m.Apply({quad.x0, quad.y0}), m.Apply({quad.x1, quad.y0}), m.Apply({quad.x1, quad.y1}),
                     m.Apply({quad.x0, quad.y1})};
        ScreenBox box{p[0].x, p[0].y, p[0].x, p[0].y};
        for (int i = 0; i < 4; ++i) {
            box.x0 = std::min(box.x0, p[i].x);
            box.y0 = std::min(box.y0, p[i].y);
            box.x1 = std::max(box.x1, p[i].x);
            box.y1 = std::max(box.y1, p[i].y);
            corner[i] = {p[i].x, screenHeight_ - p[i].y};
        }
        // A turned or mirrored quad is only dropped when its bounding box misses the clip;
        // otherwise it goes out whole and the renderer's clip cuts it.
        if (!box.Overlaps(clip_)) {
            return;
        }
    }
    // Flush reads the batch texture and clip, so it has to run before they are replaced.
    if (&texture != batchTexture_ || !(clip_ == batchClip_)) {
        Flush();
        batchTexture_ = &texture;
        batchClip_ = clip_;
    }
    vertices_.push_back({corner[0], c, {u0, v1}});
    vertices_.push_back({corner[1], c, {u1, v1}});
    vertices_.push_back({corner[2], c, {u1, v0}});
    vertices_.push_back({corner[3], c, {u0, v0}});
    ++stats_.quads;
}

void UiPainter::ApplyClip(const ScreenBox& clip) {
    if (clip == appliedClip_) {
        return;
    }
    appliedClip_ = clip;
    if (clip == screen_) {
        SDL_RenderSetClipRect(device_->renderer(), nullptr);
        return;
    }
    // Rounded outwards: upright quads are already cut exactly, this only bounds the others.
    int x0 = static_cast<int>(std::floor(clip.x0));
    int x1 = static_cast<int>(std::ceil(clip.x1));
    // Flipping y swaps the edges: on a screen 600 high, a clip from y 100.5 to 200.5 gives top 399
    // and bottom 500.
    int top = static_cast<int>(std::floor(screenHeight_ - clip.y1));
    int bottom = static_cast<int>(std::ceil(screenHeight_ - clip.y0));
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(device_->renderer(), &rect);
}

void UiPainter::Flush() {
    if (!vertices_.empty() && batchTexture_ != nullptr) {
        ApplyClip(batchClip_);
        device_->DrawQuads(*batchTexture_, vertices_.data(), static_cast<int>(vertices_.size() / 4));
        ++stats_.drawCalls;
    }
    vertices_.clear();
}

}  // namespace mirevo
