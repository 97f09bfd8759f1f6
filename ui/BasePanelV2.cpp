/*
 * Animates a panel's content between scale 0 and 1 inside a root that is switched on before
 * growing and off after shrinking. Show and Hide share the one tween `tw`, and each kills the
 * running one before starting its own. The hide callback therefore belongs to the end of the
 * shrink, not to the call of Hide.
 */
#include "ui/BasePanelV2.h"

#include <utility>

#include "engine/core/SceneObject.h"

void BasePanelV2::Init() {
    BtnEvent();
    if (mirevo::RectTransform* content = aniRoot.Get()) {
        // Starts at zero so that the first Show has something to grow from.
        content->gameObject().SetLocalScale({0, 0, 0});
    }
}

void BasePanelV2::Show(BtnEventCallBack onHideCallBack) {
    Show();
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelV2::Show() {
    if (mirevo::RectTransform* root = mainRoot.Get()) {
        root->gameObject().SetActive(true);
    }
    // Killing without completing keeps a pending hide from deactivating the root it just showed.
    tw.Kill(false);
    if (mirevo::RectTransform* content = aniRoot.Get()) {
        // Runs for the full aniDurTime even when an interrupted hide left the content half shrunk.
        tw = mirevo::TweenScale(engine(), content->gameObject(), {1, 1, 1}, aniDurTime);
        tw.SetEase(mirevo::Ease::OutBack);
    }
    if (mirevo::Button* button = bgClose.Get()) {
        button->SetEnabled(true);
    }
}

void BasePanelV2::Hide() {
    if (mirevo::Button* button = bgClose.Get()) {
        // Disabled before the shrink starts, so a background click can't ask for another hide
        // meanwhile.
        button->SetEnabled(false);
    }
    // A second Hide during the shrink drops the first tween and its completion, so the callback
    // runs once, after the restarted one.
    tw.Kill(false);
    mirevo::RectTransform* content = aniRoot.Get();
    if (content == nullptr) {
        return;
    }
    // The tween may outlast the panel, so its completion checks a handle first.
    mirevo::Handle<BasePanelV2> self(this);
    tw = mirevo::TweenScale(engine(), content->gameObject(), {0, 0, 0}, aniDurTime);
    tw.SetEase(mirevo::Ease::InBack).OnComplete([self] {
        BasePanelV2* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (mirevo::RectTransform* root = panel->mainRoot.Get()) {
            root->gameObject().SetActive(false);
        }
        if (panel->panelHideEvent) {
            // Copied because the callback may call Show with a new one, replacing the function
            // while it runs.
            BtnEventCallBack callback = panel->panelHideEvent;
            callback();
        }
    });
}

void BasePanelV2::SetAsFirst() {
    if (mirevo::RectTransform* rect = CurRectTransform()) {
        rect->gameObject().SetSiblingIndex(0);
    }
}

void BasePanelV2::SetAsLast() {
    if (mirevo::RectTransform* rect = CurRectTransform()) {
        rect->gameObject().SetAsLastSibling();
    }
}

bool BasePanelV2::IsShow() const {
    const mirevo::RectTransform* root = mainRoot.Get();
    return root != nullptr && root->gameObject().activeSelf();
}

mirevo::RectTransform* BasePanelV2::CurRectTransform() {
    if (!curRectTransform) {
        curRectTransform = GetComponent<mirevo::RectTransform>();
    }
    return curRectTransform.Get();
}
