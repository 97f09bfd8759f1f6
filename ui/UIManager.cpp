/*
 * Awake registers the instance and makes its object tree persistent, Start sets the reference
 * resolution, and the remaining methods serve callers on request. Floating tips go through a
 * queue: ShowFlyTip appends and, when idle, starts ShowFlyTipRepeat, which plays one tip on a
 * pooled or new widget and schedules itself again until it finds the queue empty. isShowFlyTip
 * keeps this to a single chain of calls. Widgets return to the pool through the callback handed to
 * ShowTip. The dialog methods forward to the shared message box.
 */
#include "ui/UIManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/settings/Settings.h"
#include "services/Util.h"

void UIManager::Awake() {
    SetInstance(engine(), this);
    mirevo::SceneObject* root = &gameObject();
    // The topmost ancestor is what has to persist, because a child goes down together with its
    // parent.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    engine().DontDestroyOnLoad(*root);

    adsDataArray = {
        AdsPanelData(ETipType::OPEN_URL, "null", engine().settings().GetString("links", "promoGamePage", ""),
                     "Promo"),
        AdsPanelData(ETipType::QUN, "null", engine().settings().GetString("links", "qqGroupInvite", ""),
                     "QQ"),
    };
}

void UIManager::Start() {
    mirevo::CanvasScaler* scaler = canvasScaler.Get();
    if (scaler == nullptr) {
        return;
    }
    const mirevo::RenderWorld& screen = mirevo::RenderWorld::Of(engine());
    bool portrait = screen.outputHeight() > screen.outputWidth();
    // Portrait gives 1080 × 1920 with the default fields; a square output counts as landscape and
    // gives 1920 × 1080.
    scaler->referenceResolution =
        portrait ? mirevo::Vec2{static_cast<float>(screenSmall), static_cast<float>(screenBig)}
                 : mirevo::Vec2{static_cast<float>(screenBig), static_cast<float>(screenSmall)};
}

mirevo::RectTransform* UIManager::GetRectTransform() {
    auto* rect = GetComponent<mirevo::RectTransform>();
    if (rect == nullptr) {
        engine().log().Error("GetManagerRecttransform is null");
    }
    return rect;
}

const mirevo::Sprite* UIManager::GetGameIcon(std::string_view _iconName) {
    const mirevo::Sprite* icon = mirevo::Sprites(engine()).Get("UI/Art/ICON/" + std::string(_iconName));
    if (icon == nullptr) {
        engine().log().Error("获取ICON 失败，icon名字 ： " + std::string(_iconName));
    }
    return icon;
}

void UIManager::ShowFlyTip(std::string_view tip, float durTime) {
    tipDataQueue.emplace_back(std::string(tip), durTime);
    // While a chain is running the tip just waits its turn; a second chain would empty the queue
    // faster than one tip per interval.
    if (!isShowFlyTip) {
        ShowFlyTipRepeat();
    }
}

void UIManager::ShowFlyTipRepeat() {
    if (tipDataQueue.empty()) {
        isShowFlyTip = false;
        return;
    }
    isShowFlyTip = true;
    FlyTipData data = std::move(tipDataQueue.front());
    tipDataQueue.pop_front();

    MessageTipUI* widget = nullptr;
    // A pooled handle may have outlived its widget, so dead ones are dropped until a live one
    // turns up or the pool is empty.
    while (widget == nullptr && !messageTipList.empty()) {
        widget = messageTipList.front().Get();
        messageTipList.pop_front();
    }
    if (widget == nullptr) {
        mirevo::Canvas* canvas = rootCanvas.Get();
        widget = Util::CreateItem<MessageTipUI>(engine(), messageTipUI,
                                                canvas != nullptr ? &canvas->gameObject() : nullptr);
    }
    if (widget != nullptr) {
        // The callback holds handles instead of pointers, so it can tell whether the manager still
        // exists when it runs.
        mirevo::Handle<UIManager> self(this);
        mirevo::Handle<MessageTipUI> tipHandle(widget);
        widget->ShowTip(
            data.tip,
            [self, tipHandle] {
                if (UIManager* manager = self.Get()) {
                    manager->messageTipList.push_back(tipHandle);
                }
            },
            data.duration);
        // A reused widget still has its old place among its siblings, so it is moved behind the
        // newer ones in order.
        widget->gameObject().SetAsLastSibling();
    }
    // Scheduled even after the last tip, which spaces out late arrivals too: three tips queued at
    // 0 s leave at 0, 0.3 and 0.6 s, and the call at 0.9 s clears the flag. A tip added at 0.7 s
    // therefore waits until 0.9 s.
    Invoke("ShowFlyTipRepeat", kTipInterval, [this] { ShowFlyTipRepeat(); });
}

void UIManager::ShowOneBtnBox(std::string_view content, std::string_view btnText,
                              MessageBoxUI::BtnEventCallBack callBack) {
    // Without a live box the request is dropped and callBack is not called.
    if (MessageBoxUI* box = messageBoxUI.Get()) {
        box->ShowMessageOneBtn(content, std::move(callBack), btnText);
    }
}

void UIManager::ShowTwoBtnBox(std::string_view content, std::string_view okText, std::string_view cancelText,
                              MessageBoxUI::BtnEventCallBack okCallBack,
                              MessageBoxUI::BtnEventCallBack cancelCallBack) {
    if (MessageBoxUI* box = messageBoxUI.Get()) {
        box->ShowMessageTwoBtn(content, okText, cancelText, std::move(okCallBack), std::move(cancelCallBack));
    }
}
