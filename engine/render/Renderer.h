#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace mirevo {

/// What the render system draws: while active and enabled it is on the render world's list.
class Renderer : public Component {
public:
    enum class Kind { Sprite, Text };

    /// Multiplies the picture's colours; alpha 0 draws nothing.
    Color color;
    /// Lower draws first; equal orders draw in the order the renderers first became active.
    int sortingOrder = 0;

    Kind kind() const { return kind_; }
    /// Active and enabled: on the render world's list of what is drawn.
    bool drawn() const { return drawn_; }
    /// Rises with every renderer that becomes active for the first time: the tie-break of the draw order.
    uint32_t drawSerial() const { return drawSerial_; }

    ~Renderer() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Renderer(Kind kind) : kind_(kind) {}

private:
    friend class RenderWorld;
    Kind kind_;
    uint32_t drawSerial_ = 0;
    size_t slot_ = SIZE_MAX;  // place in the render world's list, active or not
    bool drawn_ = false;
};

}  // namespace mirevo
