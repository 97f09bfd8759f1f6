/*
 * Converts between output pixels and world units for an orthographic camera, and keeps the camera
 * registered with the RenderWorld while enabled. Both conversions put the camera's position at the
 * centre of the output, take z as the offset from the camera, and leave its rotation out.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace mirevo {

int Camera::pixelWidth() const {
    return RenderWorld::Of(engine()).outputWidth();
}

int Camera::pixelHeight() const {
    return RenderWorld::Of(engine()).outputHeight();
}

float Camera::pixelsPerUnit() const {
    // orthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
    // A size of zero or less falls back to 1.
    return orthographicSize > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize) : 1;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPixels) const {
    Vec3 eye = gameObject().position();
    float ppu = pixelsPerUnit();
    return {eye.x + (screenPixels.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu,
            eye.y + (screenPixels.y - static_cast<float>(pixelHeight()) * 0.5f) / ppu,
            eye.z + screenPixels.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = gameObject().position();
    float ppu = pixelsPerUnit();
    return {(world.x - eye.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(pixelHeight()) * 0.5f, world.z - eye.z};
}

Camera* Camera::main(Engine& engine) {
    RenderWorld* world = RenderWorld::Find(engine);
    return world != nullptr ? world->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Of(engine()).Add(*this);
}

void Camera::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(engine())) {
        world->Remove(*this);
    }
}

}  // namespace mirevo
