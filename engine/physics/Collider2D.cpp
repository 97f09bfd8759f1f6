/*
 * Ties a collider to the engine's physics world and reports its changes there. Awake and OnEnable
 * both try to register, and a collider that already has its world is not added again; until
 * registration succeeds, the setters only store their values. After that a changed trigger, filter
 * or shape is passed on to the world, and destruction removes the collider from it.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_common.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace mirevo {

Collider2D::~Collider2D() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

void Collider2D::Register() {
    if (world_ == nullptr) {
        world_ = FindPhysics(engine());
        if (world_ != nullptr) {
            world_->AddCollider(*this);
        }
    }
}

void Collider2D::Awake() {
    Register();
    if (world_ == nullptr) {
        engine().log().Error("Collider2D on " + gameObject().name() + ": the engine has no PhysicsWorld");
    }
}

void Collider2D::OnEnable() {
    Register();
    if (world_ != nullptr) {
        world_->ColliderEnabledChanged(*this, true);
    }
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) {
        world_->ColliderEnabledChanged(*this, false);
    }
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger_ != trigger) {
        trigger_ = trigger;
        if (world_ != nullptr) {
            world_->ColliderTriggerChanged(*this);
        }
    }
}

void Collider2D::SetCollisionFilter(CollisionFilter filter) {
    // Set even when the filter is unchanged, since ApplyFilter ignores equal values.
    ownFilter_ = true;
    ApplyFilter(filter);
}

void Collider2D::ApplyFilter(CollisionFilter filter) {
    if (filter_ != filter) {
        filter_ = filter;
        if (world_ != nullptr) {
            world_->ColliderFilterChanged(*this);
        }
    }
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    // Until the world resolves the attachment, a null body_ does not mean there is no body, so the
    // object is searched.
    return resolved_ ? body_ : gameObject().GetComponent<RigidBody2D>();
}

void Collider2D::ShapeChanged() {
    if (world_ != nullptr) {
        world_->ColliderShapeChanged(*this);
    }
}

bool Collider2D::ScaledBox(Vec2 scale, Vec2& center, Vec2& half) const {
    Vec2 size = LocalSize();
    Vec2 offset = LocalCenter();
    // Mirroring flips the centre but keeps the extents positive: size 2, offset 1 and scale -3
    // give a centre of -3 and a half extent of 3.
    center = {offset.x * scale.x, offset.y * scale.y};
    half = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
    // Box2D cannot build a thinner polygon; such a collider touches nothing.
    return 2 * half.x >= b2_linearSlop && 2 * half.y >= b2_linearSlop;
}

bool Collider2D::Simulated() const {
    return IsActiveAndEnabled() && (body_ == nullptr || body_->IsActiveAndEnabled());
}

}  // namespace mirevo
