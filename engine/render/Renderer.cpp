#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace mirevo {

Renderer::~Renderer() {
    // An object freed without its OnDisable (its engine going away) must not stay on the list.
    if (slot_ != SIZE_MAX) {
        if (RenderWorld* world = RenderWorld::Find(engine())) {
            world->Remove(*this);
        }
    }
}

void Renderer::OnEnable() {
    RenderWorld::Of(engine()).Add(*this);
}

void Renderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(engine())) {
        world->Remove(*this);
    }
}

}  // namespace mirevo
