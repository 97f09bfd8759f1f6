/*
 * Turns queued pointer and key events into calls on the handler interfaces of UI objects. For a
 * pointer event, Dispatch lays out and raycasts, finds the pointer's stored state, and passes both
 * to Press, Move or Release, which keep hovering up to date through Hover. That state carries the
 * press, drag and hover targets from one event to the next as handles, because handlers may
 * destroy objects in between. Keys bypass the raycast and go to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {

namespace {

// The output height the drag threshold is given for.
constexpr float kThresholdReferenceHeight = 960;
// Released finger states beyond this many are forgotten.
constexpr size_t kKeptPointers = 16;

// The handler interfaces are looked for with dynamic_cast on each component, and a disabled
// component does not count.
template <class T>
bool Takes(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<T*>(c.get()) != nullptr && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

/// The object or its nearest parent with an active component that takes T.
template <class T>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->parent()) {
        if (Takes<T>(*o)) {
            return o;
        }
    }
    return nullptr;
}

/// Calls `fn` on every active component of `object` that takes T. A handler may add components or load
/// a scene: the object is looked up again after each call.
template <class T, class Fn>
void Send(SceneObject* object, Fn&& fn) {
    Handle<SceneObject> alive(object);
    for (size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (auto* handler = dynamic_cast<T*>(c); handler != nullptr && c->IsActiveAndEnabled()) {
            fn(*handler);
        }
    }
}

// Finds the nearest shared ancestor, where an object counts as its own ancestor; null if the two
// share none.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x != nullptr; x = x->parent()) {
        for (SceneObject* y = b; y != nullptr; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine, PointerQueue& pointers, std::unique_ptr<TextInputBackend> textInput)
    : engine_(&engine),
      pointers_(&pointers),
      keyboard_(std::make_unique<SdlKeyboardWatch>()),
      textInput_(textInput != nullptr ? std::move(textInput) : TextInputBackend::Sdl()) {}

// No keyboard watch is made here, so keys arrive only through PushKey or DispatchKey. The queue
// member is declared before the pointer to it and is therefore built first.
EventSystem::EventSystem(Engine& engine, std::unique_ptr<TextInputBackend> textInput)
    : engine_(&engine),
      ownQueue_(std::make_unique<PointerQueue>()),
      pointers_(ownQueue_.get()),
      textInput_(textInput != nullptr ? std::move(textInput) : TextInputBackend::Sdl()) {}

EventSystem::~EventSystem() = default;

// Keys are handled before pointer events, so they go to the object selected before this stage's
// presses.
void EventSystem::OnPointerEvents(Engine&) {
    if (keyboard_ != nullptr) {
        keyboard_->Take(takenKeys_);
        for (const KeyEvent& key : takenKeys_) {
            DispatchKey(key);
        }
    }
    takenKeys_.clear();
    // Swapping empties keys_ before dispatch: a key pushed by a handler waits for the next stage
    // instead of changing the list being walked.
    takenKeys_.swap(keys_);
    for (const KeyEvent& key : takenKeys_) {
        DispatchKey(key);
    }
    takenKeys_.clear();
    PointerEvent event;
    while (pointers_->Pop(event)) {
        Dispatch(event);
    }
    if (ownQueue_ != nullptr) {
        ownQueue_->Clear();
    }
}

Graphic* EventSystem::RaycastNow(Vec2 screen) {
    UiWorld& world = UiWorld::Of(*engine_);
    // Layout comes first so that the raycast meets rectangles as they are now, including changes
    // made by the previous event's handlers.
    world.Layout();
    return world.Raycast(screen, minimumHitSize);
}

// Finds the state of a pointer or adds one. At 16 states, released fingers are forgotten first,
// while the mouse and pressed fingers stay, so the list can still grow past 16. Adding or erasing
// states moves them, which ends the life of earlier references.
EventSystem::Pointer& EventSystem::PointerFor(int64_t id) {
    for (Pointer& p : states_) {
        if (p.data.pointerId == id) {
            return p;
        }
    }
    if (states_.size() >= kKeptPointers) {
        std::erase_if(states_, [](const Pointer& p) {
            return p.data.pointerId != PointerEvent::kMouse && !p.data.pressed;
        });
    }
    Pointer& p = states_.emplace_back();
    p.data.pointerId = id;
    return p;
}

void EventSystem::Dispatch(const PointerEvent& event) {
    Graphic* hit = RaycastNow(event.position);
    SceneObject* over = hit != nullptr ? &hit->gameObject() : nullptr;
    Pointer& pointer = PointerFor(event.pointerId);
    PointerEventData& d = pointer.data;
    // A pointer's first event has no earlier position to measure from, so its delta is zero.
    d.delta = pointer.seen ? event.position - d.position : Vec2{};
    d.position = event.position;
    pointer.seen = true;
    bool touch = event.pointerId != PointerEvent::kMouse;
    switch (event.type) {
        case PointerEvent::Type::Down:
            Press(pointer, over);
            break;
        case PointerEvent::Type::Move:
            // A finger only moves while it touches; the mouse also hovers.
            if (!touch || d.pressed) {
                Move(pointer, over);
            }
            break;
        case PointerEvent::Type::Up:
            Release(pointer, over, touch);
            break;
    }
}

// Brings enter and exit calls in line with the object now under the pointer. Parents count as
// entered along with the object hit.
void EventSystem::Hover(Pointer& pointer, SceneObject* over) {
    PointerEventData& d = pointer.data;
    SceneObject* entered = d.pointerEnter.Get();
    // With nothing under the pointer, or the entered object gone, there is no chain to compare.
    // All surviving hovered objects hear an exit, and a new target is then entered from scratch.
    if (over == nullptr || entered == nullptr) {
        for (size_t i = 0; i < pointer.hovered.size(); ++i) {
            if (SceneObject* o = pointer.hovered[i].Get()) {
                Send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
            }
        }
        pointer.hovered.clear();
        d.pointerEnter.Reset();
        if (over == nullptr) {
            return;
        }
        entered = nullptr;
    }
    if (entered == over) {
        return;
    }
    // Only the parts below the shared ancestor change: moving from one child of a panel to its
    // sibling exits the first and enters the second, while the panel hears nothing.
    SceneObject* root = entered != nullptr ? CommonRoot(entered, over) : nullptr;
    for (SceneObject* o = entered; o != nullptr && o != root; o = o->parent()) {
        Send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
        Handle<SceneObject> left(o);
        std::erase(pointer.hovered, left);
    }
    d.pointerEnter = over;
    for (SceneObject* o = over; o != nullptr && o != root; o = o->parent()) {
        Send<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(d); });
        pointer.hovered.emplace_back(o);
    }
}

// Starts a press: settles hover and selection, records the targets, then tells the handlers. The
// targets are stored before the calls so that handlers find them in the event data.
void EventSystem::Press(Pointer& pointer, SceneObject* over) {
    PointerEventData& d = pointer.data;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.delta = {};
    d.pressPosition = d.position;
    Hover(pointer, over);
    // A press anywhere but on the selected object takes the keyboard away from it.
    if (FindHandler<SelectHandler>(over) != selected_.Get()) {
        SetSelected(nullptr);
    }
    SceneObject* target = FindHandler<PointerDownHandler>(over);
    d.rawPointerPress = over;
    // An object that takes clicks but not downs is still remembered as pressed; otherwise Release
    // could not click it.
    d.pointerPress = target != nullptr ? target : FindHandler<PointerClickHandler>(over);
    SceneObject* drag = FindHandler<DragHandler>(over);
    d.pointerDrag = drag;
    if (target != nullptr) {
        Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    }
    // Read back through the handle, since the down handler may have destroyed the object.
    if (SceneObject* dragged = d.pointerDrag.Get()) {
        Send<InitializePotentialDragHandler>(
            dragged, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

// Updates hovering, then starts or continues a drag if something draggable was pressed.
void EventSystem::Move(Pointer& pointer, SceneObject* over) {
    PointerEventData& d = pointer.data;
    Hover(pointer, over);
    SceneObject* drag = d.pointerDrag.Get();
    if (!d.pressed || drag == nullptr) {
        return;
    }
    if (!d.dragging) {
        // At an output height of 1920 the threshold is 20 pixels, at 960 or less it is 10. Squared
        // lengths are compared, which avoids a square root.
        float threshold =
            kDragThreshold * std::max(1.0f, static_cast<float>(UiWorld::Of(*engine_).screenHeight()) /
                                                kThresholdReferenceHeight);
        if (d.useDragThreshold && (d.position - d.pressPosition).SqrMagnitude() < threshold * threshold) {
            return;
        }
        // Sent before `dragging` is set, so begin handlers still see it false.
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // Once something is dragged, what was pressed under it is let go without a click.
    if (SceneObject* pressed = d.pointerPress.Get(); pressed != nullptr && pressed != d.pointerDrag.Get()) {
        Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if (SceneObject* dragged = d.pointerDrag.Get()) {
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(d); });
    }
}

// Ends a press in a fixed order: up, click, end of drag, then hover. The press data is cleared
// only after the first three, so their handlers can still read it.
void EventSystem::Release(Pointer& pointer, SceneObject* over, bool touch) {
    PointerEventData& d = pointer.data;
    SceneObject* pressed = d.pointerPress.Get();
    if (pressed != nullptr) {
        Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    }
    // Looked up again because the up handler may have destroyed the object or changed the data.
    pressed = d.pointerPress.Get();
    // The search climbs from the object under the pointer, so a release over a button's label
    // still clicks the button. The pressed object must itself take clicks.
    if (pressed != nullptr && d.eligibleForClick && FindHandler<PointerClickHandler>(over) == pressed) {
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (SceneObject* dragged = d.pointerDrag.Get(); dragged != nullptr && d.dragging) {
        Send<EndDragHandler>(dragged, [&](EndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    // Comes after the reset, so exit handlers see a pointer that is no longer pressed.
    Hover(pointer, touch ? nullptr : over);
}

void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* before = selected_.Get();
    if (before == object) {
        return;
    }
    // Changed before any handler runs, so OnDeselect already sees the new selection.
    selected_ = object;
    if (before != nullptr) {
        Send<SelectHandler>(before, [](SelectHandler& h) { h.OnDeselect(); });
    }
    // OnDeselect may have selected something else or destroyed the object; then OnSelect is not
    // sent.
    if (object != nullptr && selected_.Get() == object) {
        Send<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
    }
}

// Keys are dropped when nothing is selected or the object is inactive. Unlike pointer events, they
// do not climb to a parent.
void EventSystem::DispatchKey(const KeyEvent& event) {
    SceneObject* target = selected_.Get();
    if (target == nullptr || !target->activeInHierarchy()) {
        return;
    }
    Send<KeyboardHandler>(target, [&](KeyboardHandler& h) {
        switch (event.type) {
            case KeyEvent::Type::Text:
                h.OnTextInput(event.text);
                break;
            case KeyEvent::Type::Composition:
                h.OnTextComposition(event.text, event.cursor);
                break;
            case KeyEvent::Type::KeyDown:
                h.OnKeyDown(event.key, event.modifiers);
                break;
        }
    });
}

}  // namespace mirevo
