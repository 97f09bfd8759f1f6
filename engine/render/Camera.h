#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace mirevo {

class Engine;

/// An orthographic camera looking down the z axis, its view centred on its object's position. Screen
/// points are output pixels with the origin at the bottom-left and y up; z is the distance in front
/// of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Half the view's height in world units; the width follows the output's aspect ratio.
    float orthographicSize = 5;
    Color backgroundColor = Color::FromHex(0x1D2333);

    Vec3 ScreenToWorldPoint(Vec3 screenPixels) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Output pixels per world unit.
    float pixelsPerUnit() const;
    /// The current output size: the window's drawable size or the screenshot's size.
    int pixelWidth() const;
    int pixelHeight() const;

    /// The first active camera on an object tagged "MainCamera"; none if there is none.
    static Camera* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mirevo
