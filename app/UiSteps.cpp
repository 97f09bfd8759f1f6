/*
 * Carries out the script steps that touch the UI. Show and hide call a panel held by the UI
 * manager directly, while click, press, release and type look up an object by path and go through
 * UiInput. A failure comes back as false with a sentence in `why` for the script runner to print.
 */
#include "app/UiSteps.h"

#include "engine/ui/UiInput.h"
#include "ui/LoadingPanel.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIManager.h"

namespace {

/// The panels the UI manager holds, by the name of its field.
BasePanelUI* PanelOfManager(mirevo::Engine& engine, std::string_view name) {
    UIManager& manager = UIManager::Instance(engine);
    if (name == "messageBoxUI") {
        return manager.messageBoxUI.Get();
    }
    if (name == "loadingPanel") {
        return manager.loadingPanel.Get();
    }
    return nullptr;
}

}  // namespace

mirevo::SceneObject* FindUiObject(mirevo::Engine& engine, std::string_view path) {
    // Scenes are searched in the engine's order and the first match wins, so a path found in two
    // scenes means the earlier one.
    for (const auto& scene : engine.scenes()) {
        if (mirevo::SceneObject* found = scene->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

bool RunUiStep(mirevo::Engine& engine, const ScriptStep& step, std::string& why) {
    using Kind = ScriptStep::Kind;
    // For these two kinds `step.path` is a field name of the manager, not an object path, so they
    // are handled before the object lookup.
    if (step.kind == Kind::Show || step.kind == Kind::Hide) {
        BasePanelUI* panel = PanelOfManager(engine, step.path);
        if (panel == nullptr) {
            why = "no panel \"" + step.path + "\" on the UI manager (messageBoxUI, loadingPanel)";
            return false;
        }
        if (step.kind == Kind::Show) {
            panel->Show();
        } else {
            panel->Hide();
        }
        return true;
    }
    mirevo::SceneObject* target = FindUiObject(engine, step.path);
    if (target == nullptr) {
        why = "no UI object at \"" + step.path + "\"";
        return false;
    }
    bool done = false;
    switch (step.kind) {
        case Kind::Click:
            done = mirevo::UiInput::Click(engine, *target);
            break;
        case Kind::Press:
            done = mirevo::UiInput::Press(engine, *target);
            break;
        case Kind::Release:
            done = mirevo::UiInput::Release(engine, *target);
            break;
        case Kind::Type:
            done = mirevo::UiInput::Type(engine, *target, step.text);
            break;
        // Other kinds leave `done` false and so count as a failure.
        default:
            break;
    }
    if (!done) {
        why = "\"" + step.path + "\" cannot be reached by a finger (hidden, covered or outside the screen)";
    }
    return done;
}
