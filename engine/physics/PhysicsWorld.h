#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactRecord.h"
#include "engine/physics/FastBodies.h"
#include "engine/physics/FilterCensus.h"
#include "engine/physics/FrameCache.h"

namespace mirevo {

class Box2DBodies;
class Collider2D;
class Engine;
class RigidBody2D;

/// The engine's 2D physics: a zero-gravity Box2D world for most bodies and an exact fast path for
/// dynamic bodies that can only touch static axis-aligned boxes (see FastBodies). Added to an engine
/// with engine.AddSystem(std::make_unique<PhysicsWorld>()) before any body wakes; it must outlive every
/// body, which the engine guarantees by destroying its scenes before its systems.
///
/// One step, in this order: static colliders that game code moved or resized are updated; Box2D
/// bodies whose objects game code moved since the last step are teleported there; bodies, colliders
/// and settings changed since are (re)placed on the path that suits them; Box2D steps and its moving
/// bodies' positions are written to their objects; the fast path does the same for its bodies, one
/// body at a time (teleport, move, write); then the contacts that began are delivered.
/// Delivery goes to every active, enabled component of both objects, each getting the other side, in
/// the order the contacts began (Box2D's first). Handlers may disable, move, relaunch or destroy any
/// body: a contact whose collider an earlier handler disabled (even if it enabled it again) or destroyed
/// is dropped, so a pooled body is paid for once.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kFixedStep = 0.02f;

    struct Stats {
        size_t box2dBodies = 0;  // bodies in the Box2D world, static and disabled ones included
        size_t fastBodies = 0;   // enabled bodies on the fast path
        uint64_t steps = 0;
        uint64_t contactsDispatched = 0;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep(Engine& engine, float seconds) override;

    Stats stats() const;
    /// With the fast path off every body goes to Box2D (for comparisons); on by default.
    void SetFastPathEnabled(bool enabled);
    bool fastPathEnabled() const { return fastPathEnabled_; }
    /// World units per second squared, scaled by each body's gravity scale; zero by default.
    void SetGravity(Vec2 gravity);
    Vec2 gravity() const { return gravity_; }

private:
    friend class RigidBody2D;
    friend class Collider2D;

    // What the components tell the world.
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void BodyEnabledChanged(RigidBody2D& body, bool enabled);
    void BodyChanged(RigidBody2D& body);
    void SetBodyVelocity(RigidBody2D& body, Vec2 velocity);
    Vec2 BodyVelocity(const RigidBody2D& body) const;
    Vec2 BodyPosition(const RigidBody2D& body) const;
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderEnabledChanged(Collider2D& collider, bool enabled);
    void ColliderFilterChanged(Collider2D& collider);
    void ColliderTriggerChanged(Collider2D& collider);
    void ColliderShapeChanged(Collider2D& collider);

    /// A body's state while it changes path.
    struct Carry {
        Vec2 position;
        Vec2 velocity;
        Vec2 synced;
        float rotation = 0;
        Vec2 scale;
        FastBodies::Touching touching;
    };

    void Queue(RigidBody2D& body);
    void Queue(Collider2D& collider);
    void Refresh(uint32_t step);
    void ResolveCollider(Collider2D& collider);
    void Attach(Collider2D& collider, RigidBody2D& body);
    void PlaceBody(RigidBody2D& body, uint32_t step);
    bool Eligible(const RigidBody2D& body);
    Carry Unplace(RigidBody2D& body);
    void RefreshFastShape(RigidBody2D& body, uint32_t eventStep);
    void MakeStatic(Collider2D& collider);
    void UnmakeStatic(Collider2D& collider);
    /// Recomputes a static collider's world box; true when it changed.
    bool UpdateBox(Collider2D& collider);
    void PollStatics();
    void RebuildStatics(uint32_t step);
    void Recount(Collider2D& collider);
    Collider2D* FindCollider(HandleId id) const;
    void Dispatch();

    Engine* engine_ = nullptr;
    std::vector<ContactRecord> contacts_;
    std::unique_ptr<Box2DBodies> box2d_;
    FastBodies fast_;
    FilterCensus census_;
    FrameCache frames_;

    std::vector<RigidBody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> statics_;  // colliders without a body or on a static body
    std::vector<HandleId> bodyQueue_;
    std::vector<HandleId> colliderQueue_;
    std::vector<RigidBody2D*> rotated_;
    std::vector<HandleId> touchingScratch_;

    // The fast path's static boxes, and the stable ids its bodies remember contacts by.
    std::vector<FastBodies::StaticBox> boxes_;
    std::vector<uint32_t> boxIds_;
    std::vector<uint32_t> goneIds_;
    std::vector<uint32_t> freeIds_;
    std::vector<uint32_t> releasedIds_;  // reusable once the fast path has forgotten them
    uint32_t nextStaticId_ = 0;

    uint32_t step_ = 0;
    bool staticsDirty_ = false;
    bool reclassifyAll_ = false;
    bool fastPathEnabled_ = true;
    Vec2 gravity_;
    uint64_t steps_ = 0;
    uint64_t contactsDispatched_ = 0;
};

/// The engine's physics world, or none.
PhysicsWorld* FindPhysics(Engine& engine);

}  // namespace mirevo
