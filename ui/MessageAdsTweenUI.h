#pragma once

#include "engine/core/Math.h"
#include "ui/BasePanelUI.h"

/// An advert frame that waits at fromPos for a slide to toPos; this class places it and plays nothing.
class MessageAdsTweenUI : public BasePanelUI {
public:
    /// Local positions in the parent: canvas units, so the frame sits alike on every screen.
    mirevo::Vec3 fromPos;
    mirevo::Vec3 toPos;
    mirevo::Handle<mirevo::Button> adsBtn;

    void Init() override;
    void BtnEvent() override;
    /// The advert has no action.
    void OnAdsBtnClick() {}
};
