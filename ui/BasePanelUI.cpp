/*
 * Gives panels their basic life cycle: wiring at start, then showing and hiding by switching
 * rootRect's object. Hide leaves the panel reusable and reports through panelHideEvent, while
 * OnClose ends it by way of OnRealse. Each step tolerates a root or button that isn't set.
 */
#include "ui/BasePanelUI.h"

#include <utility>

#include "engine/core/SceneObject.h"

void BasePanelUI::Init() {
    BtnEvent();
}

void BasePanelUI::BtnEvent() {
    if (mirevo::Button* button = closeBtn.Get()) {
        mirevo::Handle<BasePanelUI> self(this);
        button->onClick.AddListener([self] {
            if (BasePanelUI* panel = self.Get()) {
                panel->Hide();
            }
        });
    }
}

void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
    // Goes through the virtual Show(), so a subclass's override of it also serves this overload.
    Show();
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
    if (mirevo::RectTransform* root = rootRect.Get()) {
        root->gameObject().SetActive(true);
    }
}

void BasePanelUI::Hide() {
    // A missing root skips only the deactivation; the callback still runs.
    if (mirevo::RectTransform* root = rootRect.Get()) {
        root->gameObject().SetActive(false);
    }
    if (panelHideEvent) {
        // A copy: the callback may show this panel again with a new one.
        BtnEventCallBack callback = panelHideEvent;
        callback();
    }
}

void BasePanelUI::OnClose() {
    if (mirevo::RectTransform* root = rootRect.Get()) {
        root->gameObject().SetActive(false);
    }
    OnRealse();
}

void BasePanelUI::OnRealse() {
    // Removes the whole object rather than just this component, so nothing may use the panel as
    // live afterwards.
    gameObject().Destroy();
}

void BasePanelUI::SetAsFirst() {
    if (mirevo::RectTransform* rect = CurRectTransform()) {
        rect->gameObject().SetSiblingIndex(0);
    }
}

void BasePanelUI::SetAsLast() {
    if (mirevo::RectTransform* rect = CurRectTransform()) {
        rect->gameObject().SetAsLastSibling();
    }
}

bool BasePanelUI::IsShow() const {
    const mirevo::RectTransform* root = rootRect.Get();
    return root != nullptr && root->gameObject().activeSelf();
}

mirevo::RectTransform* BasePanelUI::CurRectTransform() {
    // Looks the component up again as long as the handle is empty, so a failed search isn't
    // remembered.
    if (!curRectTransform) {
        curRectTransform = GetComponent<mirevo::RectTransform>();
    }
    return curRectTransform.Get();
}
