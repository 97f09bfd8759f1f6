#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWorld.h"
#include "tests/support/TestEngine.h"

namespace mirevo::testing {

/// Text input that keeps what the input field asked of it.
class RecordingTextInput : public TextInputBackend {
public:
    int starts = 0;
    int stops = 0;
    bool on = false;
    SDL_Rect rect{};
    std::string clipboard;

    void Start() override {
        ++starts;
        on = true;
    }
    void Stop() override {
        ++stops;
        on = false;
    }
    void SetRect(int x, int y, int w, int h) override { rect = {x, y, w, h}; }
    std::string Clipboard() override { return clipboard; }
};

/// A fresh engine with the UI's systems and one canvas over a 1080 × 1920 output (one canvas unit is one
/// pixel), and helpers to build widgets and to move a pointer.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        RenderWorld::Of(e).SetOutputSize(kWidth, kHeight);
        auto input = std::make_unique<RecordingTextInput>();
        textInput = input.get();
        auto system = std::make_unique<EventSystem>(e, std::move(input));
        events = system.get();
        e.AddSystem(std::move(system));
        e.AddSystem(std::make_unique<UiSystem>(e));
        canvasObject.AddComponent<CanvasScaler>();
        canvas = &canvasObject.AddComponent<Canvas>();
    }

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    /// A child of `parent` centred at `at` (canvas units from the parent's centre), `size` big.
    SceneObject& Box(SceneObject& parent, std::string name, Vec2 at, Vec2 size) {
        SceneObject& object = parent.CreateChild(std::move(name));
        RectTransform& rect = RectTransform::Of(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }
    /// The same with a plain image on it.
    SceneObject& Panel(SceneObject& parent, std::string name, Vec2 at, Vec2 size,
                       Color color = {1, 1, 1, 1}) {
        SceneObject& object = Box(parent, std::move(name), at, size);
        object.AddComponent<Image>().color = color;
        return object;
    }
    /// Screen point (y up) of a canvas point given from the canvas centre.
    static Vec2 Screen(Vec2 fromCenter) {
        return {kWidth * 0.5f + fromCenter.x, kHeight * 0.5f + fromCenter.y};
    }

    void Pointer(PointerEvent::Type type, Vec2 fromCenter, int64_t id = 7) {
        PointerEvent event;
        event.type = type;
        event.pointerId = id;
        event.position = Screen(fromCenter);
        event.topLeftPosition = {event.position.x, kHeight - event.position.y};
        event.pressed = type != PointerEvent::Type::Up;
        events->Dispatch(event);
    }
    SceneObject* HitAt(Vec2 fromCenter) {
        Graphic* g = events->RaycastNow(Screen(fromCenter));
        return g != nullptr ? &g->gameObject() : nullptr;
    }

    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RecordingTextInput* textInput = nullptr;
};

}  // namespace mirevo::testing
