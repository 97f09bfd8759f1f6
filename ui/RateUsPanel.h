#pragma once

#include "engine/ui/Text.h"
#include "ui/BasePanelUI.h"

/// Asks the player to rate the game; the rate button opens the game's store page.
class RateUsPanel : public BasePanelUI {
public:
    mirevo::Handle<mirevo::Button> rateButton;
    mirevo::Handle<mirevo::Text> contentText;

    using BasePanelUI::Show;

    void BtnEvent() override;
    void Show() override;
    /// The store page of the package id set as links "curGamePackageId".
    void OnRateBtnClick();
};
