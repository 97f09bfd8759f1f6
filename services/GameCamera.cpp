/*
 * Fits the orthographic camera to the screen's aspect ratio and converts the middles of the screen
 * edges into world points. Start sizes the camera before converting, because the edge points
 * depend on the stored pixel size and on the orthographic size. The border getters convert again
 * on each call, but from the width and height that SetCameraSize last read, so a changed
 * resolution needs SetCameraSize first.
 */
#include "services/GameCamera.h"

#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace {

// Screen points are taken this far in front of the camera.
constexpr float kDepth = 10;

// Seven significant digits: a 1920 by 1080 landscape screen logs 1.777778.
std::string RateText(float value) {
    std::ostringstream out;
    out.precision(7);
    out << value;
    return out.str();
}

}  // namespace

void GameCamera::Start() {
    SetCameraSize();
    SetLeftRightPos();
}

float GameCamera::SizeForRate(float _rate) const {
    bool portrait = gameOrientation == GameOrientation::Portrait;
    if (_rate >= rateMax) {
        return portrait ? sizeMax : sizeMin;
    }
    if (_rate < rateMin) {
        return portrait ? sizeMin : sizeMax;
    }
    // With the default limits a ratio of 1.552 lies halfway (0.218 of 0.436), giving 9 - 0.5 * 4 =
    // 7. A ratio that gets here is at least rateMin and below rateMax, so the divisor is positive.
    return sizeMax - (_rate - rateMin) / (rateMax - rateMin) * (sizeMax - sizeMin);
}

void GameCamera::SetCameraSize() {
    const mirevo::RenderWorld& screen = mirevo::RenderWorld::Of(engine());
    // Converted to float so that the ratio is not an integer division, which would turn 1920 /
    // 1080 into 1.
    width = static_cast<float>(screen.outputWidth());
    height = static_cast<float>(screen.outputHeight());
    rate = gameOrientation == GameOrientation::Portrait ? height / width : width / height;
    mirevo::Log& log = engine().log();
    log.Error(RateText(rate) + "  rate");
    if (rate >= rateMax) {
        log.Error("1");
    } else if (rate < rateMin) {
        log.Error("2");
    } else {
        log.Error("3 " + RateText(rate));
    }
    cameraSize = SizeForRate(rate);
    // cameraSize is kept even when the handle resolves to no camera, so CameraSize() still
    // answers.
    if (mirevo::Camera* camera = curCamera.Get()) {
        camera->orthographicSize = cameraSize;
    }
}

mirevo::Vec3 GameCamera::ScreenToWorld(float x, float y) const {
    const mirevo::Camera* camera = curCamera.Get();
    return camera != nullptr ? camera->ScreenToWorldPoint({x, y, kDepth}) : mirevo::Vec3{};
}

void GameCamera::SetLeftRightPos() {
    // Leaving early keeps the earlier edge points; the getters below would store a default Vec3
    // instead.
    if (!curCamera) {
        engine().log().Error("GameCamera: no camera to convert the screen edges with");
        return;
    }
    leftCenterPos = ScreenToWorld(0, height / 2);
    rightCenterPos = ScreenToWorld(width, height / 2);
    topCenterPos = ScreenToWorld(width / 2, height);
    bottomCenterPos = ScreenToWorld(width / 2, 0);
}

float GameCamera::BorderLeftX() {
    leftCenterPos = ScreenToWorld(0, height / 2);
    return leftCenterPos.x;
}

float GameCamera::BorderRightX() {
    rightCenterPos = ScreenToWorld(width, height / 2);
    return rightCenterPos.x;
}

float GameCamera::BorderTopY() {
    topCenterPos = ScreenToWorld(width / 2, height);
    return topCenterPos.y;
}

float GameCamera::BorderBottomY() {
    bottomCenterPos = ScreenToWorld(width / 2, 0);
    return bottomCenterPos.y;
}

mirevo::Vec3 GameCamera::GetLeftCenterPos() {
    leftCenterPos = ScreenToWorld(0, height / 2);
    return leftCenterPos;
}
