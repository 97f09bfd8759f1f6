/*
 * Turns the active renderers into textured quads and sends them to the device in batches. OnRender
 * and Capture both run DrawWorld and then the overlays; the first ends by presenting, the second
 * by saving a PNG. DrawWorld sorts what is visible and passes each item to DrawSprite or DrawText,
 * which build corners in world units for AddQuad to project to pixels and append to the pending
 * batch. Flush submits that batch when the texture changes and once more at the end. The batch,
 * the item list and the stats are members that DrawWorld resets, so each drawing starts fresh.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace mirevo {

namespace {

// Clamping first keeps the cast in range, and adding 0.5 makes the truncation round to nearest:
// 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The sorting order fills the high 32 bits and the serial the low ones, so one integer compare
// settles both. Flipping the sign bit turns -1 into 0x7FFFFFFF and 0 into 0x80000000, which puts
// negative orders first.
uint64_t DrawKey(const Renderer& r) {
    auto order = static_cast<uint32_t>(r.sortingOrder) ^ 0x80000000u;  // signed order, unsigned compare
    return (static_cast<uint64_t>(order) << 32) | r.drawSerial();
}

// Rotation comes before translation, so the quad turns about its own pivot and not about the world
// origin. Positive angles turn counter-clockwise with y up: at 90 degrees (1, 0) goes to (0, 1).
void Place(Vec2 (&corners)[4], Vec3 at, float rotationDegrees) {
    if (rotationDegrees != 0) {
        float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(r);
        float s = std::sin(r);
        for (Vec2& p : corners) {
            p = {p.x * c - p.y * s, p.x * s + p.y * c};
        }
    }
    for (Vec2& p : corners) {
        p = {p.x + at.x, p.y + at.y};
    }
}

}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::ForDevice(Engine& engine, RenderDevice& device) {
    return std::unique_ptr<RenderSystem>(
        new RenderSystem(engine, nullptr, &device, true, device.width(), device.height()));
}

std::unique_ptr<RenderSystem> RenderSystem::Headless(Engine& engine, int width, int height) {
    auto device = RenderDevice::Offscreen(width, height, engine.log());
    // The pointer is taken before the move empties `device`. If Offscreen failed it is null, and
    // the system then behaves like one made by Null.
    RenderDevice* raw = device.get();
    return std::unique_ptr<RenderSystem>(
        new RenderSystem(engine, std::move(device), raw, false, width, height));
}

std::unique_ptr<RenderSystem> RenderSystem::Null(Engine& engine, int width, int height) {
    return std::unique_ptr<RenderSystem>(new RenderSystem(engine, nullptr, nullptr, false, width, height));
}

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> owned, RenderDevice* device,
                           bool everyFrame, int width, int height)
    : engine_(&engine),
      owned_(std::move(owned)),
      device_(device),
      everyFrame_(everyFrame),
      width_(width),
      height_(height) {
    SyncOutputSize(RenderWorld::Of(engine));
}

RenderSystem::~RenderSystem() = default;

// A device's own size wins over the stored one; without a device the size given at construction
// stays in force.
void RenderSystem::SyncOutputSize(RenderWorld& world) {
    if (device_ != nullptr) {
        width_ = device_->width();
        height_ = device_->height();
    }
    world.SetOutputSize(width_, height_);
}

void RenderSystem::OnPlatformEvents(Engine& engine) {
    SyncOutputSize(RenderWorld::Of(engine));
}

void RenderSystem::OnRender(Engine&) {
    // A headless system has a device too, but draws into it only through Capture or a direct
    // DrawWorld.
    if (device_ == nullptr || !everyFrame_) {
        return;
    }
    DrawWorld();
    DrawOverlays();
    device_->Present();
}

void RenderSystem::DrawOverlays() {
    for (RenderOverlay* overlay : overlays_) {
        overlay->DrawOverlay(*device_);
    }
}

bool RenderSystem::Capture(const std::filesystem::path& png) {
    if (device_ == nullptr) {
        engine_->log().Error("no screen to capture into " + png.string() + ": rendering is off");
        return false;
    }
    DrawWorld();
    DrawOverlays();
    return device_->SavePng(png);
}

void RenderSystem::DrawWorld() {
    if (device_ == nullptr) {
        return;
    }
    RenderWorld& world = RenderWorld::Of(*engine_);
    // The size is read again here so that the view below matches the device even if it changed
    // since the last platform events.
    SyncOutputSize(world);
    stats_ = {};
    batchTexture_ = nullptr;
    vertices_.clear();
    Camera* camera = world.mainCamera();
    // Clearing comes before the camera check, so a world without a main camera gives a black
    // picture, not the previous one.
    device_->Clear(camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera == nullptr) {
        return;
    }
    View view{camera->gameObject().position(), camera->pixelsPerUnit(), static_cast<float>(width_),
              static_cast<float>(height_)};

    items_.clear();
    for (Renderer* renderer : world.renderers()) {
        // The world's list also holds inactive renderers, so drawn() has to be asked here.
        if (renderer->drawn() && renderer->color.a > 0) {
            items_.push_back({DrawKey(*renderer), renderer});
        }
    }
    // The sort need not be stable: serials differ between renderers, so no two keys tie.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    for (const Item& item : items_) {
        if (item.renderer->kind() == Renderer::Kind::Sprite) {
            DrawSprite(view, static_cast<SpriteRenderer&>(*item.renderer));
        } else {
            DrawText(view, world, static_cast<TextMesh&>(*item.renderer));
        }
    }
    // The last run of quads is still pending, as AddQuad flushes only when the texture changes.
    Flush();
}

void RenderSystem::DrawSprite(const View& view, SpriteRenderer& renderer) {
    const Sprite* sprite = renderer.sprite;
    if (sprite == nullptr) {
        return;
    }
    const SceneObject& object = renderer.gameObject();
    Vec3 scale = object.lossyScale();
    Vec2 size = sprite->worldSize();
    // Half extents around the centre pivot. A negative scale swaps the sides and so mirrors the
    // picture.
    float hx = size.x * 0.5f * scale.x;
    float hy = size.y * 0.5f * scale.y;
    Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    Place(corners, object.position(), object.rotation());

    const Texture& texture = sprite->texture();
    const PixelRect& rect = sprite->rect();
    float tw = static_cast<float>(texture.width());
    float th = static_cast<float>(texture.height());
    // Pixel edges become fractions of the texture: x 64 and width 32 in a texture 1024 wide give
    // 0.0625 to 0.09375.
    float u0 = static_cast<float>(rect.x) / tw;
    float u1 = static_cast<float>(rect.x + rect.w) / tw;
    // Swapping the texture coordinates mirrors the picture while the corners stay in place.
    if (renderer.flipX) {
        std::swap(u0, u1);
    }
    if (AddQuad(view, texture, corners, u0, static_cast<float>(rect.y) / th, u1,
                static_cast<float>(rect.y + rect.h) / th, ToSdl(renderer.color))) {
        ++stats_.sprites;
    }
}

void RenderSystem::DrawText(const View& view, RenderWorld& world, TextMesh& text) {
    if (text.text.empty()) {
        return;
    }
    GlyphAtlas* atlas = world.glyphs();
    if (atlas == nullptr) {
        return;
    }
    const SceneObject& object = text.gameObject();
    // Glyphs are rasterised for the size the text has before its own scale: a text that shrinks away
    // or pops keeps the glyphs it has instead of filling the atlas with every size in between.
    float inherited = object.parent() != nullptr ? std::abs(object.parent()->lossyScale().y) : 1.0f;
    float em = text.worldUnitsPerEm();
    int pixelSize = GlyphAtlas::SnapPixelSize(em * inherited * view.pixelsPerUnit);
    const TextLayout& layout = text.Layout(*atlas, pixelSize);
    Vec3 scale = object.lossyScale();
    // Dividing by the snapped size cancels the snapping, so it affects sharpness but not the drawn
    // size. An em of 0.5 units rasterised at 50 pixels gives 0.01 units per glyph pixel.
    float unitsPerPixel = em / static_cast<float>(pixelSize);
    float sx = unitsPerPixel * scale.x;
    float sy = unitsPerPixel * scale.y;
    if (layout.quads.empty() || (sx == 0 && sy == 0)) {
        return;
    }
    Vec3 at = object.position();
    float rotation = object.rotation();
    // The offset is in glyph pixels and is added before scaling and rotation, so a shadow scales
    // and turns with its text. Glyphs may lie on different atlas pages, and each change of page
    // starts a new batch.
    auto emit = [&](float dx, float dy, SDL_Color color) {
        for (const GlyphQuad& q : layout.quads) {
            Vec2 corners[4] = {{(q.x0 + dx) * sx, (q.y0 + dy) * sy},
                               {(q.x1 + dx) * sx, (q.y0 + dy) * sy},
                               {(q.x1 + dx) * sx, (q.y1 + dy) * sy},
                               {(q.x0 + dx) * sx, (q.y1 + dy) * sy}};
            Place(corners, at, rotation);
            if (AddQuad(view, *q.page, corners, q.u0, q.v0, q.u1, q.v1, color)) {
                ++stats_.glyphs;
            }
        }
    };
    if (text.shadowColor.a > 0) {
        // A twentieth of the glyph size but at least one pixel: size 12 gives 1, size 60 gives 3.
        // The y offset is negated below because layout y points up.
        float offset = std::max(1.0f, static_cast<float>(pixelSize) / 20.0f);
        Color shadow = text.shadowColor;
        // Multiplying by the text's alpha makes the shadow fade along with the text.
        shadow.a *= text.color.a;
        emit(offset, -offset, ToSdl(shadow));
    }
    // Emitted after the shadow so that the text lies on top. The text is counted even if all its
    // glyphs are off screen.
    emit(0, 0, ToSdl(text.color));
    ++stats_.texts;
}

bool RenderSystem::AddQuad(const View& view, const Texture& texture, const Vec2 (&corners)[4], float u0,
                           float v0, float u1, float v1, SDL_Color color) {
    SDL_FPoint screen[4];
    // Starting the minimum at the far edge and the maximum at 0 does not upset the test below: a
    // quad from x 700 to 800 in a 540 wide view leaves minX at 540 and is still rejected.
    float minX = view.width;
    float maxX = 0;
    float minY = view.height;
    float maxY = 0;
    float halfW = view.width * 0.5f;
    float halfH = view.height * 0.5f;
    for (int i = 0; i < 4; ++i) {
        // The eye lands in the middle of the output, and y flips because screen rows run
        // downwards. At 540 × 960 and 100 pixels per unit, a corner 1 right of and 2 above the eye
        // lands at (370, 280).
        screen[i] = {(corners[i].x - view.eye.x) * view.pixelsPerUnit + halfW,
                     halfH - (corners[i].y - view.eye.y) * view.pixelsPerUnit};
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    // This tests the bounding box, so a rotated quad near a corner of the screen may be kept
    // though none of it shows.
    if (maxX <= 0 || maxY <= 0 || minX >= view.width || minY >= view.height) {
        return false;
    }
    // The pending vertices belong to the old texture, so they must be flushed before batchTexture_
    // changes.
    if (&texture != batchTexture_) {
        Flush();
        batchTexture_ = &texture;
    }
    // The corners start at the bottom left while v grows downwards, so the bottom pair takes v1
    // and the top pair v0.
    vertices_.push_back({screen[0], color, {u0, v1}});
    vertices_.push_back({screen[1], color, {u1, v1}});
    vertices_.push_back({screen[2], color, {u1, v0}});
    vertices_.push_back({screen[3], color, {u0, v0}});
    return true;
}

// Uses device_ unchecked, so it may run only below DrawWorld, which returns early without a
// device.
void RenderSystem::Flush() {
    if (!vertices_.empty() && batchTexture_ != nullptr) {
        device_->DrawQuads(*batchTexture_, vertices_.data(), static_cast<int>(vertices_.size() / 4));
        ++stats_.drawCalls;
    }
    vertices_.clear();
}

}  // namespace mirevo
