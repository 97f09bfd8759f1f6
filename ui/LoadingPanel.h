#pragma once

#include <string_view>

#include "engine/ui/Text.h"
#include "ui/BasePanelUI.h"

/// A wait message over every other panel, with a turning spinner, until its caller hides it.
class LoadingPanel : public BasePanelUI {
public:
    mirevo::Handle<mirevo::Text> loadingTip;
    /// Turned clockwise by stepDegrees every stepSeconds while shown.
    mirevo::Handle<mirevo::SceneObject> spinner;
    float stepDegrees = 45;
    float stepSeconds = 0.08f;

    using BasePanelUI::Show;

    /// Shows on top of every sibling panel with `tip`.
    void Show(std::string_view tip);

    void Update() override;

private:
    float sinceStep_ = 0;
};
