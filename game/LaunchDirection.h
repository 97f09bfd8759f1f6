#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

/// A launch direction: a whole number of degrees drawn uniformly from 1 to 360.
inline mirevo::Vec2 LaunchDirection(mirevo::Engine& engine) {
    int degrees = engine.random().Range(1, 361);
    double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}
