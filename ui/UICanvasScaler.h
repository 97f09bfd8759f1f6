#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

/// Picks what the canvas scaler follows from the screen's shape: screens longer than about 16:9 match
/// the width (so nothing is cut at the sides), shorter ones the height.
class UICanvasScaler : public mirevo::Component {
public:
    mirevo::Handle<mirevo::CanvasScaler> canvasScaler;
    mirevo::Handle<mirevo::RectTransform> canvasRectTransform;
    /// Long side over short side from which the width is matched.
    float ScreenMiddleRate = 1.778f;

    void Start() override { SetCanvasScaler(); }
    /// Takes the scaler and rectangle of its object; a square screen changes nothing.
    void SetCanvasScaler();
    /// The canvas rectangle's size; 0 without one.
    float CanvasWidth() const;
    float CanvasHeight() const;
};
