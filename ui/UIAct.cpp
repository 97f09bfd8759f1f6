/*
 * Switches off tweens for the acts; both helpers accept null, as when an act never played.
 */
#include "ui/UIAct.h"

#include "engine/core/Log.h"

void UIAct::DisableTween(UITweener* tween) {
    if (tween != nullptr) {
        tween->SetEnabled(false);
    }
}

void UIAct::DiscardTween(UITweener* tween) {
    if (tween != nullptr) {
        // Without its listeners the tween can no longer finish the act.
        tween->onFinished.RemoveAllListeners();
        tween->SetEnabled(false);
    }
}

void UIAct::LogMissingTarget() const {
    log().Error("UIAct: the target rectangle is gone");
}
