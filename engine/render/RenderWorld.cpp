#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace mirevo {

RenderWorld* RenderWorld::Find(Engine& engine) {
    HandleId id = engine.SingletonSlot(TypeSlot<RenderWorld>());
    return static_cast<RenderWorld*>(static_cast<Component*>(engine.handles().Resolve(id)));
}

RenderWorld& RenderWorld::Of(Engine& engine) {
    if (RenderWorld* world = Find(engine)) {
        return *world;
    }
    SceneObject& holder = engine.persistentScene().CreateObject(kObjectName);
    auto& world = holder.AddComponent<RenderWorld>();
    engine.SingletonSlot(TypeSlot<RenderWorld>()) = world.Id();
    return world;
}

SpriteLibrary& RenderWorld::sprites() {
    if (sprites_ == nullptr) {
        sprites_ = std::make_unique<SpriteLibrary>(engine().resources(), engine().log());
    }
    return *sprites_;
}

GlyphAtlas* RenderWorld::glyphs() {
    if (!fontTried_) {
        fontTried_ = true;
        if (auto face = FontFace::OpenGameFont(engine().log())) {
            glyphs_ = std::make_unique<GlyphAtlas>(std::move(face));
        }
    }
    return glyphs_.get();
}

void RenderWorld::SetOutputSize(int width, int height) {
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
}

Camera* RenderWorld::mainCamera() const {
    for (const auto& handle : cameras_) {
        Camera* camera = handle.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled() &&
            camera->gameObject().CompareTag(Camera::kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void RenderWorld::Add(Renderer& renderer) {
    if (renderer.slot_ < renderers_.size() && renderers_[renderer.slot_].renderer == &renderer) {
        return;
    }
    if (renderer.drawSerial_ == 0) {
        renderer.drawSerial_ = ++nextDrawSerial_;
    }
    renderer.slot_ = renderers_.size();
    renderers_.push_back({&renderer, renderer.Id()});
}

void RenderWorld::Remove(Renderer& renderer) {
    size_t slot = renderer.slot_;
    if (slot >= renderers_.size() || renderers_[slot].renderer != &renderer) {
        return;
    }
    renderer.slot_ = SIZE_MAX;
    // Every renderer leaves on disable, destruction included, so the entries left are all alive.
    renderers_[slot] = renderers_.back();
    renderers_.pop_back();
    if (slot < renderers_.size()) {
        renderers_[slot].renderer->slot_ = slot;
    }
}

void RenderWorld::Add(Camera& camera) {
    Handle<Camera> handle(&camera);
    if (std::find(cameras_.begin(), cameras_.end(), handle) == cameras_.end()) {
        cameras_.push_back(handle);
    }
}

void RenderWorld::Remove(Camera& camera) {
    Handle<Camera> handle(&camera);
    std::erase_if(cameras_, [&](const Handle<Camera>& h) { return h == handle || !h; });
}

}  // namespace mirevo
