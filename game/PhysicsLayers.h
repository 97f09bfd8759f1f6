#pragma once

#include <cstdint>

#include "engine/physics/RigidBody2D.h"

/// Who touches whom on the board: employees hit walls and the terminal, bugs hit walls only.
namespace PhysicsLayers {
inline constexpr uint16_t kWall = 0x0001;
inline constexpr uint16_t kPhone = 0x0002;
inline constexpr uint16_t kEmployee = 0x0004;
inline constexpr uint16_t kBug = 0x0008;

inline constexpr mirevo::CollisionFilter Wall{kWall, kEmployee | kBug};
inline constexpr mirevo::CollisionFilter Phone{kPhone, kEmployee};
inline constexpr mirevo::CollisionFilter Employee{kEmployee, kWall | kPhone};
inline constexpr mirevo::CollisionFilter Bug{kBug, kWall};
}  // namespace PhysicsLayers
