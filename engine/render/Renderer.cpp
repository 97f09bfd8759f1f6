/*
 * Keeps the render world's list in step with its renderers: enabling adds, disabling marks
 * inactive, destruction removes.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace mirevo {

Renderer::~Renderer() {
    if (slot_ != SIZE_MAX) {
        if (RenderWorld* world = RenderWorld::Find(engine())) {
            world->Forget(*this);
        }
    }
}

void Renderer::OnEnable() {
    RenderWorld::Of(engine()).Add(*this);
}

void Renderer::OnDisable() {
    // Find, unlike Of, creates no world here.
    if (RenderWorld* world = RenderWorld::Find(engine())) {
        world->Remove(*this);
    }
}

}  // namespace mirevo
