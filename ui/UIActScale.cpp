/*
 * Scales a rectangle through a tween per Play, spreading one factor over three axes.
 */
#include "ui/UIActScale.h"

void UIActScale::Play() {
    UIAct::Play();
    UITweenScale* tween = AddTween<UITweenScale>(m_rectTransform.Get(), m_duration);
    m_tweenScale = tween;
    if (tween != nullptr) {
        tween->from = {m_startScale, m_startScale, m_startScale};
        tween->to = {m_endScale, m_endScale, m_endScale};
        tween->PlayForward();
    }
}

void UIActScale::Stop() {
    DisableTween(m_tweenScale.Get());
    UIAct::Stop();
}

void UIActScale::Release() {
    UIAct::Release();
    // Comes before the Reset below, since the handle is the act's only way to the tween.
    DiscardTween(m_tweenScale.Get());
    m_tweenScale.Reset();
    m_rectTransform.Reset();
}
