#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"

class b2Body;
class b2Fixture;

namespace mirevo {

class PhysicsWorld;
class RigidBody2D;

/// A shape on an object. With a RigidBody2D on the same object it is one of that body's shapes;
/// without one it is a static collider of its own (a wall). The filter belongs to the collider.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports OnTriggerEnter2D and lets bodies pass through.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    CollisionFilter collisionFilter() const { return filter_; }
    void SetCollisionFilter(CollisionFilter filter);
    /// The rigid body on the same object, or none.
    RigidBody2D* attachedRigidbody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    /// The box the shape fills, in the object's local units.
    virtual Vec2 LocalCenter() const = 0;
    virtual Vec2 LocalSize() const = 0;
    /// Size or offset changed: the shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class FastBodies;
    friend class Box2DBodies;
    friend class ContactDelivery;
    friend class RigidBody2D;
    enum class Role : uint8_t { None, Moving, OddStatic };

    void Register();
    /// Sets the filter without making it the collider's own (a body's filter passing down).
    void ApplyFilter(CollisionFilter filter);
    /// Centre (relative to the object's origin) and half extents of the box at lossy scale `scale`;
    /// false when it is too thin to collide.
    bool ScaledBox(Vec2 scale, Vec2& center, Vec2& half) const;
    /// Whether the physics should see this collider now: enabled, and its body too if it has one.
    bool Simulated() const;

    // What a contact's delivery reads, together.
    RigidBody2D* body_ = nullptr;  // set once the world has resolved the attachment
    uint32_t epoch_ = 0;           // bumped whenever it stops being simulated
    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr;  // its own static body, when there is no RigidBody2D
    CollisionFilter filter_;
    bool trigger_ = false;
    bool ownFilter_ = false;  // set through this collider, so a body's filter does not override it
    bool resolved_ = false;
    bool queued_ = false;
    uint32_t index_ = 0;              // in the world's list of colliders
    uint32_t staticIndex_ = 0;        // in the world's list of static colliders
    uint32_t staticId_ = UINT32_MAX;  // stable id while it is a static collider
    Role countedRole_ = Role::None;
    CollisionFilter countedFilter_;
    // World box of a static collider as last seen: centre, half extents, rotation in degrees.
    Vec2 boxCenter_;
    Vec2 boxHalf_;
    float boxRotation_ = 0;
};

}  // namespace mirevo
