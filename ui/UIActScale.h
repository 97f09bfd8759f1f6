#pragma once

#include "ui/UIAct.h"

/// Scales the target evenly on all three axes, from (s, s, s) to (e, e, e).
class UIActScale : public UIAct {
public:
    UIActScale(TimerScheduler& scheduler, mirevo::RectTransform* _rectTransform, float _startScale,
               float _endScale, float _duration)
        : UIAct(scheduler),
          m_rectTransform(_rectTransform),
          m_startScale(_startScale),
          m_endScale(_endScale),
          m_duration(_duration) {}

    void Play() override;
    void Stop() override;
    /// Also makes the kept tween inert and forgets the target.
    void Release() override;

    mirevo::Handle<mirevo::RectTransform> m_rectTransform;
    float m_startScale;
    float m_endScale;
    /// Seconds.
    float m_duration;
    /// The tween of the latest Play().
    mirevo::Handle<UITweenScale> m_tweenScale;
};
