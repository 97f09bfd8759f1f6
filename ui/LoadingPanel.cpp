#include "ui/LoadingPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void LoadingPanel::Show(std::string_view tip) {
    Show();
    gameObject().SetAsLastSibling();
    if (mirevo::Text* text = loadingTip.Get()) {
        text->SetText(tip);
    }
}

void LoadingPanel::Update() {
    mirevo::SceneObject* wheel = spinner.Get();
    if (wheel == nullptr || !IsShow() || stepSeconds <= 0) {
        return;
    }
    // The picture is eight dots, so it turns in whole steps rather than smoothly.
    sinceStep_ += engine().clock().deltaTime();
    while (sinceStep_ >= stepSeconds) {
        sinceStep_ -= stepSeconds;
        wheel->SetLocalRotation(wheel->localRotation() - stepDegrees);
    }
}
