#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mirevo {

class CanvasScaler;
class RectTransform;

/// The root of a UI drawn over the screen after the world: its object (a root object) is placed so that
/// its rectangle covers the output, one canvas unit being scaleFactor() output pixels. Several canvases
/// draw in sortingOrder, lowest first, ties in the order they were enabled; pointers meet the top one first.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    /// Output pixels per canvas unit, from its CanvasScaler (1 without one), as of the last fit.
    float scaleFactor() const { return scale_; }
    /// Places the canvas over an output of width × height pixels.
    void FitScreen(int width, int height);
    RectTransform& rectTransform();

    /// Rises with every canvas enabled: the tie-break of the draw order.
    uint64_t enableSerial() const { return enableSerial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasScaler;

    RectTransform* rect_ = nullptr;
    CanvasScaler* scaler_ = nullptr;
    float scale_ = 1;
    uint64_t enableSerial_ = 0;
};

/// Scales its canvas with the screen against a reference resolution: the width's ratio and the height's
/// ratio are blended in log space by matchWidthOrHeight (0 follows the width, 1 the height), so a canvas
/// laid out for 1080 × 1920 keeps its proportions on any screen.
class CanvasScaler : public Component {
public:
    /// Canvas units of the screen the layout was made for; code may change it at run time.
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    static float ScaleFactor(Vec2 screen, Vec2 reference, float match);
    float ScaleFactor(int width, int height) const;

    void Awake() override;
};

}  // namespace mirevo
