#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/TextInput.h"
#include "engine/window/PointerQueue.h"

namespace mirevo {

class Engine;
class Graphic;
class SceneObject;

/// Sends pointer and keyboard input to the UI in the pointer-events stage. Each pointer event lays the
/// canvases out as they are now and raycasts from the top of the draw order (see UiWorld::Raycast); the
/// handler interfaces of PointerHandlers.h then hear of it on the object hit or its nearest parent that
/// takes the event, as the phone engine does: down and up go to the pressed object, a click needs the
/// release over the same object and no drag, a drag starts past a threshold and cancels the press of
/// anything other than the dragged object, and enter and exit follow the pointer (a lifted finger exits).
/// Keyboard events go to the selected object (an input field with the focus).
class EventSystem : public EngineSystem {
public:
    /// 48 dp on a phone 1080 output pixels (about 411 dp) wide, in units of the 1080-wide reference
    /// canvas: the size below which a button is hard to hit with a finger.
    static constexpr float kDefaultMinimumHitSize = 126;
    /// Movement before a press becomes a drag, in pixels of the default 540 × 960 window; taller outputs
    /// scale it, so a HiDPI screen needs the same finger movement.
    static constexpr float kDragThreshold = 10;

    /// Reads the pointer events of `pointers` (a window's queue, which the window refills every frame)
    /// and the keyboard events SDL queues.
    EventSystem(Engine& engine, PointerQueue& pointers,
                std::unique_ptr<TextInputBackend> textInput = nullptr);
    /// Reads a queue of its own, for headless runs and tests: push to pointers(), queue keys with
    /// PushKey; both are taken at the next pointer stage.
    explicit EventSystem(Engine& engine, std::unique_ptr<TextInputBackend> textInput = nullptr);
    ~EventSystem() override;

    PointerQueue& pointers() { return *pointers_; }
    void PushKey(KeyEvent event) { keys_.push_back(std::move(event)); }

    void OnPointerEvents(Engine& engine) override;

    /// Handles one pointer event at once, as the pointer stage does; for drivers acting between frames.
    void Dispatch(const PointerEvent& event);
    /// Hands one keyboard event to the selected object at once.
    void DispatchKey(const KeyEvent& event);
    /// The graphic a pointer at `screen` (output pixels, y up) would meet now.
    Graphic* RaycastNow(Vec2 screen);

    SceneObject* selected() const { return selected_.Get(); }
    /// Makes `object` the one keyboard events go to; the one before hears OnDeselect, the new one OnSelect.
    void SetSelected(SceneObject* object);
    TextInputBackend& textInput() { return *textInput_; }

    /// Canvas units; 0 turns the growing of small hit areas off.
    float minimumHitSize = kDefaultMinimumHitSize;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Handle<SceneObject>> hovered;  // entered and not yet exited, innermost first
        bool seen = false;
    };

    Pointer& PointerFor(int64_t id);
    void Hover(Pointer& pointer, SceneObject* over);
    void Press(Pointer& pointer, SceneObject* over);
    void Move(Pointer& pointer, SceneObject* over);
    void Release(Pointer& pointer, SceneObject* over, bool touch);

    Engine* engine_;
    std::unique_ptr<PointerQueue> ownQueue_;
    PointerQueue* pointers_;
    std::unique_ptr<SdlKeyboardWatch> keyboard_;
    std::unique_ptr<TextInputBackend> textInput_;
    std::vector<KeyEvent> keys_;
    std::vector<KeyEvent> takenKeys_;
    std::vector<Pointer> states_;
    Handle<SceneObject> selected_;
};

}  // namespace mirevo
