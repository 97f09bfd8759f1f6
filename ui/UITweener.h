#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "ui/VoidEvent.h"

namespace mirevo {
class Graphic;
}

/// How a UI tween repeats once it reaches its end.
enum class LoopStyle { Once = 0, Loop = 1, PingPong = 2 };

/// A tween that lives on the object it animates, stepped by the game clock in its Update. It counts
/// its time from the clock at PlayForward, so one started at the end of a frame (by a timer) loses
/// nothing to that frame. Only a Once tween ends: it applies its end value, disables itself and raises
/// onFinished; Loop starts over and PingPong turns back, forever.
class UITweener : public mirevo::Component {
public:
    mirevo::Ease easeType = mirevo::Ease::Linear;
    LoopStyle loopStyle = LoopStyle::Once;
    /// Seconds from start to end; 0 or less jumps to the end at the next update.
    float duration = 1;
    VoidEvent onFinished;

    /// Applies the start value and runs from the beginning.
    void PlayForward();
    bool IsPlaying() const { return playing_; }

    void Update() override;

protected:
    /// Sets the animated property at eased progress `factor` (0 start, 1 end; beyond for Back eases).
    virtual void Apply(float factor) = 0;

private:
    double startedAt_ = 0;
    bool playing_ = false;
};

/// Tweens the colour of the graphic (image or text) on its object.
class UITweenColor : public UITweener {
public:
    mirevo::Color from;
    mirevo::Color to;

protected:
    void Apply(float factor) override;
};

/// Tweens its object's local position.
class UITweenPosition : public UITweener {
public:
    mirevo::Vec3 from;
    mirevo::Vec3 to;

protected:
    void Apply(float factor) override;
};

/// Tweens its object's local scale.
class UITweenScale : public UITweener {
public:
    mirevo::Vec3 from{1, 1, 1};
    mirevo::Vec3 to{1, 1, 1};

protected:
    void Apply(float factor) override;
};
