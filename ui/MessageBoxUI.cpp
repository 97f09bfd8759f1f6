/*
 * Fills a shared box with text, labels and callbacks and answers its clicks. Both ShowMessage
 * forms store their callbacks, switch the cancel button off or on, let SetContent write the text
 * and size the body, and then show the box. The listeners added in BtnEvent lead to the two click
 * handlers, which run the stored callback and hide the box.
 */
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "ui/UiTheme.h"

void MessageBoxUI::ShowMessageOneBtn(std::string_view content, BtnEventCallBack callBack,
                                     std::string_view _okText) {
    OKCallBack = std::move(callBack);
    SetContent(content);
    if (mirevo::Button* cancel = cancelButton.Get()) {
        cancel->gameObject().SetActive(false);
    }
    if (mirevo::Text* label = okText.Get(); label != nullptr && !_okText.empty()) {
        label->SetText(_okText);
    }
    Show();
}

void MessageBoxUI::ShowMessageTwoBtn(std::string_view content, std::string_view ok, std::string_view cancel,
                                     BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack) {
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    if (mirevo::Button* button = cancelButton.Get()) {
        // An earlier one-button request may have switched this button off.
        button->gameObject().SetActive(true);
    }
    SetContent(content);
    if (mirevo::Text* label = okText.Get(); label != nullptr && !ok.empty()) {
        label->SetText(ok);
    }
    if (mirevo::Text* label = cancelText.Get(); label != nullptr && !cancel.empty()) {
        label->SetText(cancel);
    }
    Show();
}

void MessageBoxUI::OnOKBtnClick() {
    if (OKCallBack) {
        // The copy keeps the running function alive: a callback that shows another message assigns
        // OKCallBack, which would otherwise destroy it in mid-call.
        BtnEventCallBack callback = OKCallBack;
        callback();
    }
    Hide();
}

void MessageBoxUI::OnCancelBtnClick() {
    if (CancelCallBack) {
        // Copied for the same reason as in OnOKBtnClick.
        BtnEventCallBack callback = CancelCallBack;
        callback();
    }
    Hide();
}

void MessageBoxUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    mirevo::Handle<MessageBoxUI> self(this);
    if (mirevo::Button* button = okButton.Get()) {
        button->onClick.AddListener([self] {
            if (MessageBoxUI* box = self.Get()) {
                box->OnOKBtnClick();
            }
        });
    }
    if (mirevo::Button* button = cancelButton.Get()) {
        button->onClick.AddListener([self] {
            if (MessageBoxUI* box = self.Get()) {
                box->OnCancelBtnClick();
            }
        });
    }
}

void MessageBoxUI::OnRealse() {
    BasePanelUI::OnRealse();
    // Clearing the callbacks also frees whatever they captured, which they would otherwise hold as
    // long as the box exists.
    OKCallBack = nullptr;
    CancelCallBack = nullptr;
}

void MessageBoxUI::SetContent(std::string_view content) {
    mirevo::Text* text = contentText.Get();
    if (text == nullptr) {
        return;
    }
    text->SetText(content);
    if (mirevo::RectTransform* body = bodyRect.Get()) {
        float width = text->rectTransform().rect().width;
        // The height depends on where the lines wrap, so it is measured at the text's current
        // width. With a chrome of 200 and a minimum of 300, a text 60 high gives a body of 300 and
        // one 180 high gives 380.
        float height = MeasureText(engine(), content, text->fontSize(), width).y;
        body->SetSizeWithCurrentAnchors(mirevo::RectTransform::Axis::Vertical,
                                        std::max(bodyMinHeight, bodyChromeHeight + height));
    }
}
