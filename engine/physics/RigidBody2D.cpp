/*
 * Forwards a body's life-cycle events and setting changes to the physics world, while keeping
 * type, rotation, gravity scale and filter here so they can be set before a world is known.
 * Registration happens in the first Awake or OnEnable that finds a world; from then on a non-null
 * world_ answers velocity and position queries. The destructor unregisters through the same
 * pointer, so the world must still be alive then.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace mirevo {

RigidBody2D::~RigidBody2D() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

// A failed lookup leaves world_ null, so the next OnEnable tries again; once found, the body is
// not added a second time.
void RigidBody2D::Register() {
    if (world_ == nullptr) {
        world_ = FindPhysics(engine());
        if (world_ != nullptr) {
            world_->AddBody(*this);
        }
    }
}

void RigidBody2D::Awake() {
    Register();
    if (world_ == nullptr) {
        engine().log().Error("RigidBody2D on " + gameObject().name() + ": the engine has no PhysicsWorld");
    }
}

void RigidBody2D::OnEnable() {
    Register();
    if (world_ != nullptr) {
        world_->BodyEnabledChanged(*this, true);
    }
}

void RigidBody2D::OnDisable() {
    if (world_ != nullptr) {
        world_->BodyEnabledChanged(*this, false);
    }
}

void RigidBody2D::SetBodyType(BodyType type) {
    if (type_ != type) {
        type_ = type;
        if (world_ != nullptr) {
            world_->BodyChanged(*this);
        }
    }
}

Vec2 RigidBody2D::velocity() const {
    return world_ != nullptr ? world_->BodyVelocity(*this) : velocity_;
}

// The local copy is what velocity() returns while there is no world.
void RigidBody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (world_ != nullptr) {
        world_->SetBodyVelocity(*this, velocity);
    }
}

Vec2 RigidBody2D::position() const {
    return world_ != nullptr ? world_->BodyPosition(*this) : gameObject().position().XY();
}

void RigidBody2D::SetFixedRotation(bool fixed) {
    if (fixedRotation_ != fixed) {
        fixedRotation_ = fixed;
        if (world_ != nullptr) {
            world_->BodyChanged(*this);
        }
    }
}

void RigidBody2D::SetGravityScale(float scale) {
    if (gravityScale_ != scale) {
        gravityScale_ = scale;
        if (world_ != nullptr) {
            world_->BodyChanged(*this);
        }
    }
}

// Remembering the filter lets collisionFilter() answer with it even when the object has no
// collider yet.
void RigidBody2D::SetCollisionFilter(CollisionFilter filter) {
    filter_ = filter;
    for (const auto& component : gameObject().components()) {
        if (auto* c = dynamic_cast<Collider2D*>(component.get())) {
            c->ApplyFilter(filter);
        }
    }
}

CollisionFilter RigidBody2D::collisionFilter() const {
    if (filter_) {
        return *filter_;
    }
    const Collider2D* c = gameObject().GetComponent<Collider2D>();
    return c != nullptr ? c->collisionFilter() : CollisionFilter{};
}

bool RigidBody2D::IsSimulated() const {
    return world_ != nullptr && IsActiveAndEnabled();
}

}  // namespace mirevo
