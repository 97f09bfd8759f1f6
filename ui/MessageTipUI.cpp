/*
 * Shows a short text on a sliding pill until a timer hides it. ShowTip restarts slide, text and
 * timer together, and FitToText sizes the pill.
 */
#include "ui/MessageTipUI.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "ui/UiTheme.h"

void MessageTipUI::ShowTip(std::string_view tip, BtnEventCallBack onHideCallBack, float _hideTime) {
    tweenPos.Kill(false);
    if (mirevo::RectTransform* root = rootRect.Get()) {
        root->gameObject().SetLocalPosition(tweenFrom);
        tweenPos = mirevo::TweenPosition(engine(), root->gameObject(), tweenTo, _hideTime);
        tweenPos.SetEase(tweenEase);
    }
    Show();
    panelHideEvent = std::move(onHideCallBack);
    if (mirevo::Text* text = content.Get()) {
        text->SetText(tip);
    }
    FitToText(tip);
    // The Hide still pending from an earlier tip would cut this one short.
    CancelInvoke();
    Invoke("Hide", _hideTime, [this] { Hide(); });
}

void MessageTipUI::FitToText(std::string_view tip) {
    mirevo::Image* pill = bgImage.Get();
    mirevo::Text* text = content.Get();
    if (pill == nullptr || text == nullptr) {
        return;
    }
    // Padding comes off the wrapping width first: with maxWidth 600 and paddingX 20, a text
    // filling the 560 left gives a pill of 600.
    mirevo::Vec2 size = MeasureText(engine(), tip, text->fontSize(), maxWidth - 2 * paddingX);
    mirevo::RectTransform& rect = pill->rectTransform();
    rect.SetSizeWithCurrentAnchors(mirevo::RectTransform::Axis::Horizontal, size.x + 2 * paddingX);
    // A minHeight of 60 and a font size of 24 leave 36 around the text, so a text 72 high gives
    // 108.
    rect.SetSizeWithCurrentAnchors(mirevo::RectTransform::Axis::Vertical,
                                   std::max(minHeight, size.y + minHeight - text->fontSize()));
}
