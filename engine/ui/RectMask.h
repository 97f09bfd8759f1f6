#pragma once

#include "engine/core/Component.h"

namespace mirevo {

class RectTransform;

/// Clips everything drawn below its object to its object's rectangle (its box on the screen when
/// rotated), and keeps pointers outside it from reaching what it clips: a scroll view's viewport.
class RectMask : public Component {
public:
    void Awake() override;
};

}  // namespace mirevo
