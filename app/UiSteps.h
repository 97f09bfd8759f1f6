#pragma once

#include <string>

#include "app/HeadlessScript.h"
#include "engine/core/Engine.h"

/// A UI object by its path: names joined by '/' from a root object (the canvas) of a loaded scene.
mirevo::SceneObject* FindUiObject(mirevo::Engine& engine, std::string_view path);

/// Runs a click, press, release, type, show or hide step; false with the reason when it cannot.
bool RunUiStep(mirevo::Engine& engine, const ScriptStep& step, std::string& why);
