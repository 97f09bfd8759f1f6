/*
 * Writes the prompt whenever the panel is shown and answers the rate button by passing the
 * configured package id to Util::OpenOnMarket.
 */
#include "ui/RateUsPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "services/Util.h"

void RateUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (mirevo::Button* button = rateButton.Get()) {
        mirevo::Handle<RateUsPanel> self(this);
        button->onClick.AddListener([self] {
            if (RateUsPanel* panel = self.Get()) {
                panel->OnRateBtnClick();
            }
        });
    }
}

void RateUsPanel::Show() {
    // Written on every Show, so a text set elsewhere does not last past the next opening.
    if (mirevo::Text* text = contentText.Get()) {
        text->SetText("留下你的宝贵意见");
    }
    BasePanelUI::Show();
}

void RateUsPanel::OnRateBtnClick() {
    Util::OpenOnMarket(engine(), engine().settings().GetString("links", "curGamePackageId", ""));
}
