#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace mirevo {

class Collider2D;

/// A contact that began during a step, kept until the step is over and it can be delivered.
struct ContactRecord {
    HandleId a;  // the two colliders
    HandleId b;
    Vec2 velocityA;  // of each side's body just before the contact
    Vec2 velocityB;
    Vec2 point;
    Vec2 normal;          // from a toward b
    uint32_t epochA = 0;  // each collider's epoch when delivery began
    uint32_t epochB = 0;
    const Collider2D* colliderA = nullptr;  // as resolved when delivery began, to fetch ahead
    const Collider2D* colliderB = nullptr;
    bool trigger = false;
};

}  // namespace mirevo
