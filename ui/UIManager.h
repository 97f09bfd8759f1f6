#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "economy/StoreLinks.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "services/Singleton.h"
#include "ui/AdsPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"

/// One floating tip waiting to be shown.
struct FlyTipData {
    std::string tip;
    /// Seconds the tip stays.
    float duration = 0;

    FlyTipData(std::string _tip, float dur) : tip(std::move(_tip)), duration(dur) {}
};

/// The persistent UI's manager: fits the root canvas to the screen, holds the shared dialogs and works
/// off the floating tips, at most one every kTipInterval seconds, several visible at once.
class UIManager : public Singleton<UIManager>, public FlyTipLink {
public:
    static constexpr const char* kTypeName = "UIManager";
    /// Gap between two tips leaving the queue, so tips queued together stack instead of overlapping.
    static constexpr float kTipInterval = 0.3f;

    /// Long and short side of the canvas reference resolution.
    int screenBig = 1920;
    int screenSmall = 1080;
    mirevo::Handle<mirevo::CanvasScaler> canvasScaler;
    /// Parent of every floating tip.
    mirevo::Handle<mirevo::Canvas> rootCanvas;
    mirevo::Handle<MessageBoxUI> messageBoxUI;
    /// Copies are made on demand, one per tip visible at the same time.
    mirevo::ObjectTemplate messageTipUI;
    mirevo::Handle<LoadingPanel> loadingPanel;
    // The thank-you, gift-code and login panels arrive with the advertising, gift-code and login code;
    // until their scenes place them these stay none and the callers skip them.
    mirevo::Handle<BasePanelUI> thanksUI;
    mirevo::Handle<BasePanelUI> giftCodeUI;
    mirevo::Handle<BasePanelUI> tapLoginPanel;
    /// Tip widgets free for reuse; they are never destroyed.
    std::deque<mirevo::Handle<MessageTipUI>> messageTipList;
    /// Oldest first.
    std::deque<FlyTipData> tipDataQueue;
    /// True while the queue is being worked off.
    bool isShowFlyTip = false;
    /// The cross-promotion carousel's entries: another of the maker's games, then the players' group.
    std::vector<AdsPanelData> adsDataArray;

    /// Records itself as the instance and keeps its object across scene changes.
    void Awake() override;
    /// Picks the reference resolution for the screen's orientation, once; later rotations are not followed.
    void Start() override;

    /// The rectangle of the manager's own object; none (logged) without one.
    mirevo::RectTransform* GetRectTransform();
    /// The sprite "UI/Art/ICON/<name>"; none (logged) if there is no such picture.
    const mirevo::Sprite* GetGameIcon(std::string_view _iconName);

    void ShowFlyTip(std::string_view tip, float durTime) override;
    void ShowFlyTipRepeat();

    void ShowOneBtnBox(std::string_view content, std::string_view btnText,
                       MessageBoxUI::BtnEventCallBack callBack);
    void ShowTwoBtnBox(std::string_view content, std::string_view okText, std::string_view cancelText,
                       MessageBoxUI::BtnEventCallBack okCallBack,
                       MessageBoxUI::BtnEventCallBack cancelCallBack);
};
