/*
 * Moves a rectangle through a tween that each Play adds and Stop and Release reach through
 * m_tweenPosition.
 */
#include "ui/UIActPosition.h"

void UIActPosition::Play() {
    UIAct::Play();
    UITweenPosition* tween = AddTween<UITweenPosition>(m_rectTransform.Get(), m_duration);
    // Null is stored too once the target is gone, and DisableTween and DiscardTween ignore it.
    m_tweenPosition = tween;
    if (tween != nullptr) {
        tween->from = m_startPosition;
        tween->to = m_endPosition;
        tween->PlayForward();
    }
}

void UIActPosition::Stop() {
    DisableTween(m_tweenPosition.Get());
    UIAct::Stop();
}

void UIActPosition::Release() {
    UIAct::Release();
    DiscardTween(m_tweenPosition.Get());
    m_tweenPosition.Reset();
    m_rectTransform.Reset();
}
