#pragma once

#include <string_view>

#include "engine/ui/Text.h"
#include "ui/BasePanelUI.h"

/// The one shared message box, with one or two buttons. A new request replaces the text, labels and
/// callbacks of a box that is still open; nothing queues.
class MessageBoxUI : public BasePanelUI {
public:
    /// Rich-text size and colour tags are honoured.
    mirevo::Handle<mirevo::Text> contentText;
    mirevo::Handle<mirevo::Button> okButton;
    mirevo::Handle<mirevo::Text> okText;
    /// Hidden in the one-button form.
    mirevo::Handle<mirevo::Button> cancelButton;
    mirevo::Handle<mirevo::Text> cancelText;
    /// Kept after use; the one-button form replaces only OKCallBack.
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;

    /// The box's body grows with the content: it is never lower than bodyMinHeight and keeps
    /// bodyChromeHeight for the title, the buttons and the gaps around the content.
    mirevo::Handle<mirevo::RectTransform> bodyRect;
    float bodyMinHeight = 0;
    float bodyChromeHeight = 0;

    using BasePanelUI::Show;

    /// An empty label leaves the confirm label as it was.
    void ShowMessageOneBtn(std::string_view content, BtnEventCallBack callBack,
                           std::string_view _okText = {});
    /// Empty labels leave theirs as they were.
    void ShowMessageTwoBtn(std::string_view content, std::string_view ok, std::string_view cancel,
                           BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack);
    /// The callback runs first, so a box it opens is hidden again right after.
    void OnOKBtnClick();
    void OnCancelBtnClick();

    void BtnEvent() override;
    void OnRealse() override;

private:
    void SetContent(std::string_view content);
};
