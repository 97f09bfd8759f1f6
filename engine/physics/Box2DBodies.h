#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactRecord.h"

class b2World;

namespace mirevo {

class Collider2D;
class FrameCache;
class RigidBody2D;

/// The bodies Box2D simulates: their b2Bodies and fixtures, the Box2D world, the contact listener that
/// records contacts while the world steps, and the transform sync of those bodies. Every fixture
/// carries its collider's handle as user data, so nothing in Box2D points at a component.
class Box2DBodies {
public:
    /// Contacts that begin during Step are appended to `contacts`.
    explicit Box2DBodies(std::vector<ContactRecord>& contacts);
    ~Box2DBodies();
    Box2DBodies(const Box2DBodies&) = delete;
    Box2DBodies& operator=(const Box2DBodies&) = delete;

    void SetGravity(Vec2 gravity);
    size_t bodyCount() const;

    /// Creates `body`'s b2Body at a world position and rotation (degrees) with a velocity, and fixtures
    /// for its enabled colliders at the scale in its synced state.
    void Create(RigidBody2D& body, Vec2 position, float rotation, Vec2 velocity, bool enabled);
    void Destroy(RigidBody2D& body);
    Vec2 Position(const RigidBody2D& body) const;
    Vec2 Velocity(const RigidBody2D& body) const;
    void SetVelocity(RigidBody2D& body, Vec2 velocity);
    void SetEnabled(RigidBody2D& body, bool enabled);
    /// Type, fixed rotation and gravity scale, from the component.
    void ApplySettings(RigidBody2D& body);
    void AddFixture(RigidBody2D& body, Collider2D& collider);
    void RemoveFixture(RigidBody2D& body, Collider2D& collider);
    void RebuildFixtures(RigidBody2D& body);
    /// Handles of the static colliders `body` touches, for a body leaving Box2D for the fast path.
    void TouchingStatics(const RigidBody2D& body, std::vector<HandleId>& out) const;

    /// A collider without a rigid body gets a static b2Body of its own at its world box.
    void CreateStatic(Collider2D& collider, bool enabled);
    void DestroyStatic(Collider2D& collider);
    void SetStaticEnabled(Collider2D& collider, bool enabled);
    /// Moves a collider's own static body to its world box, rebuilding the fixture when resized.
    void UpdateStatic(Collider2D& collider, bool resized);
    void SetFilter(Collider2D& collider);
    void SetTrigger(Collider2D& collider);

    /// Teleports bodies whose objects game code moved and resizes those it rescaled.
    void ReadTransforms(FrameCache& frames);
    void Step(float dt);
    /// Writes moving bodies' positions (and free rotations) to their objects.
    void WriteTransforms(FrameCache& frames);

private:
    class Recorder;

    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<b2World> world_;
    std::vector<RigidBody2D*> bodies_;
};

}  // namespace mirevo
