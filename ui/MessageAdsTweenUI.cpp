/*
 * Places the frame at its start position and wires the advert button.
 */
#include "ui/MessageAdsTweenUI.h"

#include "engine/core/SceneObject.h"

void MessageAdsTweenUI::Init() {
    BtnEvent();
    gameObject().SetLocalPosition(fromPos);
}

void MessageAdsTweenUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (mirevo::Button* button = adsBtn.Get()) {
        // The listener holds a handle instead of `this`, so a click after the panel is gone does
        // nothing.
        mirevo::Handle<MessageAdsTweenUI> self(this);
        button->onClick.AddListener([self] {
            if (MessageAdsTweenUI* panel = self.Get()) {
                panel->OnAdsBtnClick();
            }
        });
    }
}
