/*
 * Sizes a canvas to the output and works out its scale. Enabling fits the canvas first, then takes
 * a draw-order serial and joins the UI world; disabling leaves it. FitScreen divides the output
 * size by the scaler's factor and gives the object that same factor as its scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {

RectTransform& Canvas::rectTransform() {
    if (rect_ == nullptr) {
        rect_ = &RectTransform::Of(gameObject());
        rect_->canvas_ = this;
    }
    return *rect_;
}

void Canvas::Awake() {
    rectTransform();
    // A scaler that woke first has already set this link from its own Awake, so either order
    // works.
    if (scaler_ == nullptr) {
        scaler_ = GetComponent<CanvasScaler>();
    }
}

void Canvas::OnEnable() {
    UiWorld& world = UiWorld::Of(engine());
    const RenderWorld& output = RenderWorld::Of(engine());
    FitScreen(output.outputWidth(), output.outputHeight());
    enableSerial_ = world.NextCanvasSerial();
    world.Add(*this);
}

void Canvas::OnDisable() {
    if (UiWorld* world = UiWorld::Find(engine())) {
        world->Remove(*this);
    }
}

void Canvas::FitScreen(int width, int height) {
    auto w = static_cast<float>(std::max(width, 1));
    auto h = static_cast<float>(std::max(height, 1));
    scale_ = scaler_ != nullptr ? scaler_->ScaleFactor(width, height) : 1.0f;
    RectTransform& rect = rectTransform();
    // With both anchors on one point, the size delta is the whole size. For a 540 × 960 output at
    // scale 0.5 the rectangle is 1080 × 1920 units, centred at (270, 480).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({w / scale_, h / scale_});
    rect.SetAnchoredPosition({w * 0.5f, h * 0.5f});
    SceneObject& object = gameObject();
    object.SetLocalScale({scale_, scale_, 1});
    object.SetLocalRotation(0);
}

// At twice the reference width, the same height and a match of 0.5, the logs 1 and 0 blend to 0.5,
// giving about 1.41. The negated tests also catch NaN, and such input gives 1.
float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) {
        return 1;
    }
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactor(int width, int height) const {
    return ScaleFactor({static_cast<float>(width), static_cast<float>(height)}, referenceResolution,
                       matchWidthOrHeight);
}

void CanvasScaler::Awake() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->scaler_ = this;
    }
}

}  // namespace mirevo
