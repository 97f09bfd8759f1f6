#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace mirevo {

/// Draws a sprite centred on its object, sized by the sprite's world size times the object's scale.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}

    /// None draws nothing. Sprites belong to the engine's SpriteLibrary, which outlives every renderer.
    const Sprite* sprite = nullptr;
    /// Mirrors the picture left to right.
    bool flipX = false;
};

}  // namespace mirevo
