#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// Sizes a picture to cover the UI canvas: on a portrait canvas it fills the width, centred; on a
/// landscape one it fills the height when the picture is wider than the canvas, else the width from
/// the top edge, overflowing the other way.
class BackgroundFitter : public mirevo::Component {
public:
    /// The object named this holds the canvas when the UI manager has no rectangle.
    static constexpr const char* kRootCanvasName = "UIRootCanvas";

    mirevo::Handle<mirevo::RectTransform> m_uiCanvasRect;
    mirevo::Handle<mirevo::RectTransform> m_painting;
    mirevo::Handle<mirevo::Image> m_image;

    void Awake() override;
    /// Finds the canvas and fits the image's current sprite.
    void Start() override;
    /// Makes `_sprite` the image's sprite (none keeps the one it has) and fits it. Does nothing until the
    /// image, the canvas and the painting are known, nor for a picture without pixels.
    void SetImageSize(const mirevo::Sprite* _sprite);
};
