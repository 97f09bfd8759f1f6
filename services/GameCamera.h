#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "services/Singleton.h"

/// How the aspect ratio is taken: Portrait divides the height by the width, Landscape the other way.
enum class GameOrientation { Portrait = 0, Landscape = 1 };

/// Fits the game camera's orthographic size to the screen's aspect ratio and reports where the
/// screen's edges are in the world.
class GameCamera : public Singleton<GameCamera> {
public:
    static constexpr const char* kTypeName = "GameCamera";

    GameOrientation gameOrientation = GameOrientation::Landscape;
    /// A second camera the scene carries; nothing here uses it.
    mirevo::Handle<mirevo::Camera> lightCamera;
    /// The camera that is fitted.
    mirevo::Handle<mirevo::Camera> curCamera;
    /// The screen in pixels, as SetCameraSize read it.
    float width = 0;
    float height = 0;
    /// Height over width in Portrait, width over height in Landscape.
    float rate = 0;
    float sizeMin = 5;
    float sizeMax = 9;
    /// The ratios between which the size is interpolated, from sizeMax down to sizeMin.
    float rateMin = 1.334f;
    float rateMax = 1.77f;
    /// World points of the middles of the screen's four edges, at depth 10.
    mirevo::Vec3 leftCenterPos;
    mirevo::Vec3 rightCenterPos;
    mirevo::Vec3 topCenterPos;
    mirevo::Vec3 bottomCenterPos;

    void Start() override;

    /// Picks the size for the screen's ratio, keeps it and sets it on curCamera. Outside the ratio range
    /// Landscape continues the line (sizeMax below, sizeMin above) and Portrait takes the other end, so
    /// the portrait size jumps at both ends of the range.
    void SetCameraSize();
    /// Recomputes the four edge middles through curCamera; nothing (logged) without it.
    void SetLeftRightPos();
    float BorderLeftX();
    float BorderRightX();
    float BorderTopY();
    float BorderBottomY();
    mirevo::Vec3 GetLeftCenterPos();
    /// The size SetCameraSize chose last.
    float CameraSize() const { return cameraSize; }

    /// The size for a ratio; what SetCameraSize applies.
    float SizeForRate(float _rate) const;

private:
    /// A screen point at depth 10 in the world; none without curCamera.
    mirevo::Vec3 ScreenToWorld(float x, float y) const;

    float cameraSize = 0;
};
