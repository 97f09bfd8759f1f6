#pragma once

#include "engine/core/Math.h"

namespace mirevo {

class Collider2D;
class RigidBody2D;
class SceneObject;

/// What OnCollisionEnter2D receives: the other side of the contact, seen from the receiver.
struct Collision2D {
    /// The other object; its tag and name are what game code usually reads.
    SceneObject* gameObject = nullptr;
    Collider2D* collider = nullptr;
    /// None for a collider without a rigid body (a static wall of its own).
    RigidBody2D* rigidbody = nullptr;
    /// The receiver's velocity minus the other's, as they were just before the contact.
    Vec2 relativeVelocity;
    /// World point in the middle of the touching faces.
    Vec2 point;
    /// Unit normal pointing from the other collider toward the receiver.
    Vec2 normal;
};

}  // namespace mirevo
