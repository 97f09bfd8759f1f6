#pragma once

#include "engine/render/Color.h"
#include "ui/UIAct.h"

/// Fades the colour of the target's graphic (image or text) from the start colour to the end colour.
class UIActColor : public UIAct {
public:
    UIActColor(TimerScheduler& scheduler, mirevo::RectTransform* _rectTransform, mirevo::Color _startColor,
               mirevo::Color _endColor, float _duration)
        : UIAct(scheduler),
          m_rectTransform(_rectTransform),
          m_startColor(_startColor),
          m_endColor(_endColor),
          m_duration(_duration) {}

    void Play() override;
    void Stop() override;
    /// Also makes the kept tween inert and forgets the target.
    void Release() override;

    mirevo::Handle<mirevo::RectTransform> m_rectTransform;
    mirevo::Color m_startColor;
    mirevo::Color m_endColor;
    /// Seconds.
    float m_duration;
    /// The tween of the latest Play().
    mirevo::Handle<UITweenColor> m_tweenColor;
};
