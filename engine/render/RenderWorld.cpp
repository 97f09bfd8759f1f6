/*
 * Keeps the shared state that drawing reads, reached through Of, which creates the component on
 * first use, or Find, which does not. Renderers sit in an unordered list, and each stores its own
 * slot there, so joining, pausing and leaving need no search. A renderer with a slot is either
 * drawn or counted in inactive_, and every change to the list must keep slot, flag and count in
 * step.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace mirevo {

RenderWorld::~RenderWorld() {
    // Every renderer on the list still exists (each leaves it when destroyed); none may think it is on it.
    for (Renderer* r : renderers_) {
        // SIZE_MAX means off the list, so a renderer destroyed later does not look for this world.
        r->slot_ = SIZE_MAX;
        r->drawn_ = false;
    }
}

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
    // Find resolves this stored handle, so without it each call to Of would create another world.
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
        // Set before the attempt, so a failed open is not repeated on later calls.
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

// When several cameras qualify, the one added earliest wins. Handles may outlive their cameras,
// hence the null check.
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
    // Still on the list from an earlier activation, so only the flag and the count change.
    if (renderer.slot_ != SIZE_MAX) {
        if (!renderer.drawn_) {
            renderer.drawn_ = true;
            --inactive_;
        }
        return;
    }
    // Zero means no serial yet, and the first one given is 1. It is kept through later
    // deactivation and shedding, so the draw order among equals does not shift.
    if (renderer.drawSerial_ == 0) {
        renderer.drawSerial_ = ++nextDrawSerial_;
    }
    renderer.slot_ = renderers_.size();
    renderer.drawn_ = true;
    renderers_.push_back(&renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    if (renderer.slot_ == SIZE_MAX || !renderer.drawn_) {
        return;
    }
    renderer.drawn_ = false;
    ++inactive_;
    // Shedding walks the whole list, so it waits until that is worth it.
    if (inactive_ >= kShedAtLeast && inactive_ * 2 > renderers_.size()) {
        ShedInactive();
    }
}

void RenderWorld::Forget(Renderer& renderer) {
    size_t slot = renderer.slot_;
    // The range check also catches SIZE_MAX, and the identity check protects another renderer's
    // place.
    if (slot >= renderers_.size() || renderers_[slot] != &renderer) {
        return;
    }
    if (!renderer.drawn_) {
        --inactive_;
    }
    renderer.slot_ = SIZE_MAX;
    renderer.drawn_ = false;
    // The last renderer fills the gap, which avoids shifting the rest, and must then learn its new
    // slot. If the forgotten one was last, nothing moved and the check below skips the update.
    renderers_[slot] = renderers_.back();
    renderers_.pop_back();
    if (slot < renderers_.size()) {
        renderers_[slot]->slot_ = slot;
    }
}

// Compacts in place; `kept` never passes the element being read, so nothing unread is overwritten.
void RenderWorld::ShedInactive() {
    size_t kept = 0;
    for (Renderer* r : renderers_) {
        if (r->drawn_) {
            r->slot_ = kept;
            renderers_[kept++] = r;
        } else {
            r->slot_ = SIZE_MAX;
        }
    }
    renderers_.resize(kept);
    inactive_ = 0;
}

void RenderWorld::Add(Camera& camera) {
    Handle<Camera> handle(&camera);
    if (std::find(cameras_.begin(), cameras_.end(), handle) == cameras_.end()) {
        cameras_.push_back(handle);
    }
}

void RenderWorld::Remove(Camera& camera) {
    Handle<Camera> handle(&camera);
    // Also drops handles whose camera is gone.
    std::erase_if(cameras_, [&](const Handle<Camera>& h) { return h == handle || !h; });
}

}  // namespace mirevo
