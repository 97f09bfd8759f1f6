#pragma once

#include "engine/core/Math.h"
#include "ui/UIAct.h"

/// Moves the target (its local position, which carries its anchored position) from start to end.
class UIActPosition : public UIAct {
public:
    UIActPosition(TimerScheduler& scheduler, mirevo::RectTransform* _rectTransform,
                  mirevo::Vec3 _startPosition, mirevo::Vec3 _endPosition, float _duration)
        : UIAct(scheduler),
          m_rectTransform(_rectTransform),
          m_startPosition(_startPosition),
          m_endPosition(_endPosition),
          m_duration(_duration) {}

    void Play() override;
    void Stop() override;
    /// Also makes the kept tween inert and forgets the target.
    void Release() override;

    mirevo::Handle<mirevo::RectTransform> m_rectTransform;
    mirevo::Vec3 m_startPosition;
    mirevo::Vec3 m_endPosition;
    /// Seconds.
    float m_duration;
    /// The tween of the latest Play().
    mirevo::Handle<UITweenPosition> m_tweenPosition;
};
