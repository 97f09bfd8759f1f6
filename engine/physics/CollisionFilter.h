#pragma once

#include <cstdint>

namespace mirevo {

/// Which colliders touch: a pair touches when each one's mask contains the other's category (Box2D's
/// rule). The defaults touch everything.
struct CollisionFilter {
    uint16_t category = 0x0001;
    uint16_t mask = 0xFFFF;

    bool operator==(const CollisionFilter&) const = default;
    constexpr bool Touches(CollisionFilter other) const {
        return (mask & other.category) != 0 && (other.mask & category) != 0;
    }
};

}  // namespace mirevo
