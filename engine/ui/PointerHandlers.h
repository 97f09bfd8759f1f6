#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace mirevo {

class SceneObject;

/// One pointer (the mouse or a finger) as the event system sees it, handed to every handler it calls.
struct PointerEventData {
    int64_t pointerId = 0;
    /// Output pixels, origin bottom-left, y up: the same space a canvas is placed in.
    Vec2 position;
    /// Movement since the pointer's previous event.
    Vec2 delta;
    Vec2 pressPosition;
    /// The object under the pointer, the one the press went to, the one hit at the press, and the one
    /// being dragged.
    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    /// A drag starts only once the pointer has moved past the event system's threshold; a handler of
    /// OnInitializePotentialDrag may clear it to drag from the first movement (a slider does).
    bool useDragThreshold = true;
    /// Still a click if released over the object pressed; cleared once a drag takes the pointer over.
    bool eligibleForClick = false;
};

// Interfaces a component takes to hear from the event system. Each is sent to the object the pointer
// meets, or to its nearest parent with an active component that takes it; enter and exit go to every
// object the pointer moves into or out of. All methods are empty by default.

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) {}
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// Sent to the object that received the press, wherever the pointer is now.
    virtual void OnPointerUp(PointerEventData&) {}
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// A press and a release on the same object, with no drag between.
    virtual void OnPointerClick(PointerEventData&) {}
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) {}
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    /// The pointer left the object, or a finger was lifted from it.
    virtual void OnPointerExit(PointerEventData&) {}
};

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    /// A press landed where a drag may start; sent before any movement.
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// Every movement of a pressed pointer once it has moved past the drag threshold.
    virtual void OnDrag(PointerEventData&) {}
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) {}
};

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    /// Became the event system's selected object: keyboard events go to it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

/// Keyboard input for the selected object.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    /// Text the user committed (typed, or chosen from an input method), UTF-8.
    virtual void OnTextInput(std::string_view) {}
    /// Text an input method is still composing; empty when composing ends. `cursor` is in characters.
    virtual void OnTextComposition(std::string_view, int /*cursor*/) {}
    /// A key went down: an SDL key code and the modifier keys held (SDL_Keymod).
    virtual void OnKeyDown(int32_t /*key*/, uint16_t /*modifiers*/) {}
};

}  // namespace mirevo
