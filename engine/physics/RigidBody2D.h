#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"

class b2Body;

namespace mirevo {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Static, Dynamic, Kinematic };

/// A 2D rigid body: its object's world position becomes the body's and, after every physics step, the
/// body's becomes the object's. The colliders on the same object are its shapes. The engine needs a
/// PhysicsWorld system; changes of type, rotation or colliders take effect before the next step.
///
/// A dynamic body with fixed rotation, no gravity and at most one collider, whose filter lets it touch
/// only static axis-aligned boxes, is moved by the physics world itself instead of Box2D: same
/// contacts, same bounces, a fraction of the cost. Nothing in its behaviour tells the two apart.
class RigidBody2D : public Component {
public:
    RigidBody2D() = default;
    ~RigidBody2D() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// World position as the physics sees it; before the body's first step, its object's.
    Vec2 position() const;
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    /// Multiplies the world's gravity for this body; 0 by default.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Sets the filter of every collider on this object, and of colliders added to it later (unless
    /// they were given their own).
    void SetCollisionFilter(CollisionFilter filter);
    /// The filter last set here, else that of the first collider on the object.
    CollisionFilter collisionFilter() const;
    /// False while the component is disabled or its object inactive, or without a PhysicsWorld.
    bool IsSimulated() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class FastBodies;
    friend class Box2DBodies;
    friend class ContactDelivery;
    enum class Path : uint8_t { None, Fast, Box2D };

    void Register();

    PhysicsWorld* world_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    bool fixedRotation_ = false;
    float gravityScale_ = 0;
    std::optional<CollisionFilter> filter_;
    Vec2 velocity_;  // kept here until the body is placed in a simulation
    std::vector<Collider2D*> colliders_;

    Path path_ = Path::None;
    bool queued_ = false;
    bool fixturesDirty_ = false;
    uint32_t index_ = 0;       // in the world's list of bodies
    uint32_t fastIndex_ = 0;   // in the fast path's arrays
    uint32_t box2dIndex_ = 0;  // in the Box2D side's list
    b2Body* body_ = nullptr;
    // The transform as last read or written, so a move by game code is noticed.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    Vec2 syncedScale_;
};

}  // namespace mirevo
