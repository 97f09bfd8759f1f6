#pragma once

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/BackgroundFitter.h"
#include "ui/BasePanelUI.h"

/// What the carousel's action button does for an entry.
enum class ETipType { OPEN_URL = 0, APP_STORE = 1, QUN = 2 };

/// One entry of the cross-promotion carousel.
struct AdsPanelData {
    ETipType tipType = ETipType::OPEN_URL;
    /// The store package id, for APP_STORE.
    std::string appID;
    /// The link, for OPEN_URL and QUN.
    std::string url;
    /// Resource path of the entry's picture.
    std::string imagePath;

    AdsPanelData() = default;
    /// `imageName` is looked up under "UI/Art/AdsImage/".
    AdsPanelData(ETipType _tipType, std::string _appID, std::string _url, const std::string& imageName);
    /// An entry without a picture shows nothing.
    bool empty() const { return imagePath.empty(); }
};

/// The cross-promotion carousel over the UI manager's entries. It destroys itself after its action.
class AdsPanel : public BasePanelUI {
public:
    mirevo::Handle<mirevo::Button> leftButton;
    mirevo::Handle<mirevo::Button> rightButton;
    mirevo::Handle<mirevo::Button> freePlayButton;
    mirevo::Handle<mirevo::Text> freeButtonText;
    /// Fits the entry's picture to the screen; a missing picture keeps the one before.
    mirevo::Handle<BackgroundFitter> background;
    std::vector<AdsPanelData> data;
    /// The entry shown.
    int curIndex = 0;

    using BasePanelUI::Show;

    void BtnEvent() override;
    /// Shows the panel at a random entry; nothing without entries.
    void ShowAds();
    /// Ignores an index past the end and an empty entry.
    void UpdateBackground(int index);
    void UpdateFreeButton(int index);
    /// Wraps past the last entry to the first.
    void MoveNext();
    /// Wraps before the first entry to the last.
    void MovePrevious();
    /// Opens the entry's link or store page, then closes and destroys the panel.
    void FreePlayBtnClick();
};
