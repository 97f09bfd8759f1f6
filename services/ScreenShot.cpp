/*
 * Turns a key press into a PNG capture through the render system. Update detects the press and
 * calls the overload without a name, which builds one from the screen size and local time; both
 * overloads end in Capture. Awake has to run first, or the channel part of the name stays empty.
 */
#include "services/ScreenShot.h"

#include <SDL_keyboard.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/settings/Settings.h"

void ScreenShot::Awake() {
    // Climbs to the topmost ancestor, so the whole hierarchy is kept and not just this object.
    mirevo::SceneObject* root = &gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    engine().DontDestroyOnLoad(*root);
    channelType = engine().settings().GetString("main", "channel", "TapTap");
}

void ScreenShot::Update() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    bool down = keys != nullptr && keys[kc] != 0;
    // Only the change from up to down counts, so holding the key captures once.
    bool pressed = down && !keyWasDown_;
    keyWasDown_ = down;
    if (pressed) {
        ScreenShotEvent();
    }
}

bool ScreenShot::ScreenShotEvent() {
    return Capture(CaptureFileName());
}

bool ScreenShot::ScreenShotEvent(std::string_view fileName) {
    return Capture(std::string(fileName) + ".png");
}

std::string ScreenShot::CaptureFileName() const {
    const mirevo::RenderWorld& screen = mirevo::RenderWorld::Of(engine());
    mirevo::LocalDateTime now = engine().wallClock().LocalNow();
    // With an empty prefix, a 1920 by 1080 screen at 09:05:07 gives "TapTap_1920X1080_9_5_7.png".
    // Two captures within one second share a name.
    return prefix + channelType + "_" + std::to_string(screen.outputWidth()) + "X" +
           std::to_string(screen.outputHeight()) + "_" + std::to_string(now.hour) + "_" +
           std::to_string(now.minute) + "_" + std::to_string(now.second) + ".png";
}

bool ScreenShot::Capture(const std::string& file) {
    ++i;
    auto* renderer = engine().GetSystem<mirevo::RenderSystem>();
    if (renderer == nullptr) {
        engine().log().Error("ScreenShot: no renderer to capture " + file + " with");
        return false;
    }
    return renderer->Capture(file);
}
