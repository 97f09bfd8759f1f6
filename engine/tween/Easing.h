#pragma once

namespace mirevo {

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic
};

/// Eased progress for linear progress `t` (0 at the start, 1 at the end), by tweeny's curves.
float EaseProgress(Ease ease, float t);

}  // namespace mirevo
