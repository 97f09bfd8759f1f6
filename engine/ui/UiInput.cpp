/*
 * Turns a request to act on an object into pointer events at the centre of its rectangle. Reaches
 * finds that point and raycasts there; Click, Press and Type go on only when the topmost hit is
 * the object or a descendant, and Send builds and dispatches each event. Release sends its Up
 * whatever that check says, so an earlier press is not left down.
 */
#include "engine/ui/UiInput.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace mirevo::UiInput {

namespace {

EventSystem* Events(Engine& engine) {
    auto* events = engine.GetSystem<EventSystem>();
    if (events == nullptr) {
        engine.log().Error("UI input was asked for, but the engine has no EventSystem");
    }
    return events;
}

void Send(Engine& engine, EventSystem& events, PointerEvent::Type type, Vec2 at) {
    PointerEvent e;
    e.type = type;
    e.pointerId = kPointerId;
    e.position = at;
    // The same point measured from the top edge: on a screen 600 high, y 150 from the bottom
    // becomes 450.
    e.topLeftPosition = {at.x, static_cast<float>(UiWorld::Of(engine).screenHeight()) - at.y};
    e.pressed = type != PointerEvent::Type::Up;
    events.Dispatch(e);
}

bool Reaches(Engine& engine, EventSystem& events, SceneObject& object, Vec2& at) {
    if (!object.activeInHierarchy() || !CenterOf(engine, object, at)) {
        return false;
    }
    Graphic* hit = events.RaycastNow(at);
    // Climbs from the hit graphic to the root, so hitting a label inside a button counts as
    // reaching the button.
    for (SceneObject* o = hit != nullptr ? &hit->gameObject() : nullptr; o != nullptr; o = o->parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool CenterOf(Engine& engine, SceneObject& object, Vec2& out) {
    RectTransform* rect = UiWorld::Of(engine).RectOf(object);
    if (rect == nullptr) {
        return false;
    }
    out = rect->LocalToScreen().Apply(rect->rect().center());
    return true;
}

bool IsHittable(Engine& engine, SceneObject& object) {
    EventSystem* events = Events(engine);
    Vec2 at;
    return events != nullptr && Reaches(engine, *events, object, at);
}

bool Click(Engine& engine, SceneObject& object) {
    EventSystem* events = Events(engine);
    Vec2 at;
    if (events == nullptr || !Reaches(engine, *events, object, at)) {
        return false;
    }
    Send(engine, *events, PointerEvent::Type::Down, at);
    Send(engine, *events, PointerEvent::Type::Up, at);
    return true;
}

bool Press(Engine& engine, SceneObject& object) {
    EventSystem* events = Events(engine);
    Vec2 at;
    if (events == nullptr || !Reaches(engine, *events, object, at)) {
        return false;
    }
    Send(engine, *events, PointerEvent::Type::Down, at);
    return true;
}

bool Release(Engine& engine, SceneObject& object) {
    EventSystem* events = Events(engine);
    if (events == nullptr) {
        return false;
    }
    Vec2 at;
    bool over = Reaches(engine, *events, object, at);
    // Reaches leaves `at` unset for an inactive object, so the centre is asked for once more;
    // without a rectangle the Up goes to a default point.
    if (!over && !CenterOf(engine, object, at)) {
        at = {};
    }
    Send(engine, *events, PointerEvent::Type::Up, at);
    return over;
}

bool Type(Engine& engine, SceneObject& inputField, std::string_view text) {
    EventSystem* events = Events(engine);
    auto* field = inputField.GetComponent<InputField>();
    // Order matters: the click is sent only once the field is known to exist, and focus is read
    // after it. A field still unfocused then gives false although the click was sent.
    if (events == nullptr || field == nullptr || !Click(engine, inputField) || !field->isFocused()) {
        return false;
    }
    events->DispatchKey(KeyEvent::Typed(std::string(text)));
    return true;
}

}  // namespace mirevo::UiInput
