/*
 * Runs a carousel over a private copy of the UI manager's entries. The start-up wiring in BtnEvent
 * fills that copy, so ShowAds has nothing to show before it has run. Random start, next and
 * previous all go through UpdateBackground, which alone moves curIndex; the action button then
 * acts on that entry.
 */
#include "ui/AdsPanel.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "services/Util.h"
#include "ui/UIManager.h"

AdsPanelData::AdsPanelData(ETipType _tipType, std::string _appID, std::string _url,
                           const std::string& imageName)
    : tipType(_tipType),
      appID(std::move(_appID)),
      url(std::move(_url)),
      imagePath("UI/Art/AdsImage/" + imageName) {}

void AdsPanel::BtnEvent() {
    data = UIManager::Instance(engine()).adsDataArray;
    BasePanelUI::BtnEvent();
    // Listeners hold a handle, not `this`, so a click after the panel is gone finds null and does
    // nothing.
    mirevo::Handle<AdsPanel> self(this);
    auto wire = [&self](mirevo::Button* button, void (AdsPanel::*action)()) {
        if (button != nullptr) {
            button->onClick.AddListener([self, action] {
                if (AdsPanel* panel = self.Get()) {
                    (panel->*action)();
                }
            });
        }
    };
    wire(leftButton.Get(), &AdsPanel::MovePrevious);
    wire(rightButton.Get(), &AdsPanel::MoveNext);
    wire(freePlayButton.Get(), &AdsPanel::FreePlayBtnClick);
}

void AdsPanel::ShowAds() {
    if (data.empty()) {
        return;
    }
    Show();
    UpdateBackground(engine().random().Range(0, static_cast<int>(data.size())));
}

void AdsPanel::UpdateBackground(int index) {
    if (index < 0 || index >= static_cast<int>(data.size()) || data[index].empty()) {
        return;
    }
    if (BackgroundFitter* fitter = background.Get()) {
        fitter->SetImageSize(mirevo::Sprites(engine()).Get(data[index].imagePath));
    }
    // Reached only for an accepted index, so a rejected one leaves curIndex and the label on the
    // entry shown before.
    curIndex = index;
    UpdateFreeButton(index);
}

void AdsPanel::UpdateFreeButton(int index) {
    if (mirevo::Text* text = freeButtonText.Get()) {
        text->SetText(data[index].tipType == ETipType::QUN ? "加群" : "免费玩");
    }
}

void AdsPanel::MoveNext() {
    if (data.empty()) {
        return;
    }
    // With 3 entries, 2 + 1 = 3 is not below 3, so index 0 follows.
    UpdateBackground(curIndex + 1 < static_cast<int>(data.size()) ? curIndex + 1 : 0);
}

void AdsPanel::MovePrevious() {
    if (data.empty()) {
        return;
    }
    UpdateBackground(curIndex - 1 >= 0 ? curIndex - 1 : static_cast<int>(data.size()) - 1);
}

void AdsPanel::FreePlayBtnClick() {
    if (curIndex >= 0 && curIndex < static_cast<int>(data.size())) {
        const AdsPanelData& entry = data[curIndex];
        if (entry.tipType == ETipType::APP_STORE) {
            Util::OpenOnMarket(engine(), entry.appID);
        } else {
            engine().platform().OpenURL(entry.url);
        }
    }
    // Comes last because it destroys the panel that owns `entry`; it also runs when there was no
    // entry to open.
    OnClose();
}
