#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace mirevo {

class Engine;
class SceneObject;

/// Acting on the UI as a finger would, for the headless driver and tests: every helper goes through the
/// engine's EventSystem at the centre of the object's rectangle, so whatever is drawn on top of the
/// object (a panel, a dialog) still stops it. Each answers false when a pointer at that centre would
/// not reach the object or one of its children, and then does nothing (Release still lets go).
namespace UiInput {

/// The finger the helpers press with.
inline constexpr int64_t kPointerId = 1000;

/// The centre of the object's rectangle on the screen (output pixels, y up); false without a rectangle.
bool CenterOf(Engine& engine, SceneObject& object, Vec2& out);
bool IsHittable(Engine& engine, SceneObject& object);
/// A press and a release at the object's centre.
bool Click(Engine& engine, SceneObject& object);
/// A press that stays down, until Release.
bool Press(Engine& engine, SceneObject& object);
/// Lifts the finger at the object's centre; false if it is not over the object any more.
bool Release(Engine& engine, SceneObject& object);
/// Clicks an input field and types `text` into it, as committed text input.
bool Type(Engine& engine, SceneObject& inputField, std::string_view text);

}  // namespace UiInput

}  // namespace mirevo
