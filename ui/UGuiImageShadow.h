#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"

/// A drop shadow for the image on its object: a tinted copy placed behind its siblings at an offset,
/// following the image's position, rotation and scale every frame.
class UGuiImageShadow : public mirevo::Component {
public:
    /// In the space of the image's world position.
    mirevo::Vec3 offset{3, 3, 0};
    mirevo::Color shadowColor{0, 0, 0, 0.3f};
    mirevo::Handle<mirevo::Image> curImage;
    mirevo::Handle<mirevo::Image> shadowImage;

    /// Takes the image on its object and makes the shadow; nothing (logged) without an image.
    void Start() override;
    /// A new object "<name>_shadow" under the image's parent, first among its siblings so it is drawn
    /// behind them, with the image's sprite, type and size and the shadow colour.
    void InitShadow();
    /// Puts the shadow at the image's position plus the offset, with its rotation and scale.
    void UpdateShadow();
    /// After the frame's updates, so the shadow follows wherever they moved the image.
    void LateUpdate() override { UpdateShadow(); }
    void OnDestroy() override;
};
