#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BasePanelUI.h"

/// One floating tip: a pill that slides along its path for as long as it is shown, then hides itself.
/// The UI manager reuses these widgets.
class MessageTipUI : public BasePanelUI {
public:
    /// The pill; its width follows the text.
    mirevo::Handle<mirevo::Image> bgImage;
    mirevo::Handle<mirevo::Text> content;

    /// The slide of the root's local position, from tweenFrom to tweenTo over the time shown.
    mirevo::Vec3 tweenFrom;
    mirevo::Vec3 tweenTo;
    mirevo::Ease tweenEase = mirevo::Ease::OutQuad;
    /// The pill is the text's width plus paddingX on each side, at most maxWidth (longer texts wrap),
    /// and never lower than minHeight.
    float paddingX = 0;
    float maxWidth = 0;
    float minHeight = 0;

    using BasePanelUI::Show;

    /// Shows `tip` for `_hideTime` seconds, then hides and calls `onHideCallBack`. A second call before
    /// then restarts the slide and the timer.
    void ShowTip(std::string_view tip, BtnEventCallBack onHideCallBack, float _hideTime);

private:
    void FitToText(std::string_view tip);

    mirevo::Tween tweenPos;
};
