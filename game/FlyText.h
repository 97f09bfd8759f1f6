#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

/// A floating text on the board: shown at a point, it shrinks away and goes back to its pool.
class FlyText : public mirevo::Component {
public:
    /// In the gold colour, anchored so the text lies inside the board.
    void ShowTextCoin(std::string_view content, mirevo::Vec3 pos, mirevo::TextAnchor ta);
    /// Shown for 0.15 s, then shrinks to nothing in 0.38 s; the text does not move.
    void ShowText(std::string_view content, mirevo::Vec3 pos);

    static constexpr float kShrinkDelay = 0.15f;
    static constexpr float kShrinkSeconds = 0.38f;

    mirevo::Handle<mirevo::TextMesh> text;
};
