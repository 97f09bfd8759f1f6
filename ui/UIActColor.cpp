/*
 * Fades a colour through a tween component that Play adds, Stop switches off and Release discards.
 */
#include "ui/UIActColor.h"

void UIActColor::Play() {
    UIAct::Play();
    UITweenColor* tween = AddTween<UITweenColor>(m_rectTransform.Get(), m_duration);
    m_tweenColor = tween;
    if (tween != nullptr) {
        // AddTween has set ease, loop style and duration; the colours follow before the tween
        // starts.
        tween->from = m_startColor;
        tween->to = m_endColor;
        tween->PlayForward();
    }
}

void UIActColor::Stop() {
    DisableTween(m_tweenColor.Get());
    UIAct::Stop();
}

void UIActColor::Release() {
    UIAct::Release();
    DiscardTween(m_tweenColor.Get());
    m_tweenColor.Reset();
    m_rectTransform.Reset();
}
