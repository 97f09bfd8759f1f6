/*
 * Sets the match factor of the canvas scaler on the same object from the long-to-short ratio of
 * the output; the size getters read the rectangle handle taken in that same call and give 0 before
 * it.
 */
#include "ui/UICanvasScaler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

void UICanvasScaler::SetCanvasScaler() {
    canvasScaler = GetComponent<mirevo::CanvasScaler>();
    canvasRectTransform = GetComponent<mirevo::RectTransform>();
    const mirevo::RenderWorld& screen = mirevo::RenderWorld::Of(engine());
    int width = screen.outputWidth();
    int height = screen.outputHeight();
    mirevo::CanvasScaler* scaler = canvasScaler.Get();
    // Leaving here keeps the scaler's current match value; the size checks also rule out a
    // division by zero below.
    if (scaler == nullptr || width == height || width <= 0 || height <= 0) {
        return;
    }
    float rate = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    // 1 follows the height, 0 the width: 1920 × 1080 gives 1.7777, just under 1.778, and gets 1,
    // while 2400 × 1080 gives 2.22 and gets 0.
    scaler->matchWidthOrHeight = rate < ScreenMiddleRate ? 1.0f : 0.0f;
}

float UICanvasScaler::CanvasWidth() const {
    const mirevo::RectTransform* rect = canvasRectTransform.Get();
    return rect != nullptr ? rect->rect().width : 0;
}

float UICanvasScaler::CanvasHeight() const {
    const mirevo::RectTransform* rect = canvasRectTransform.Get();
    return rect != nullptr ? rect->rect().height : 0;
}
