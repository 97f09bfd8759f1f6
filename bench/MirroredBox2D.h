#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"

namespace mirevo {
class Scene;
}

/// Gives `body` a box of `size` as the board's colliders are: bouncing, frictionless, filtered.
void AddBoardBox(b2Body& body, mirevo::Vec2 size, mirevo::CollisionFilter filter);

/// A bare Box2D world holding a copy of every active box collider of a running scene (walls, the
/// terminal, employees, bugs in flight) with its filter, world box, position and velocity, stepped the
/// way the board's workload runs: a body of `relaunchCategory` that touches a wall is relaunched from
/// `launchFrom` in a random direction at its speed. It is what the board's own step is measured
/// against: the same bodies through Box2D alone.
class MirroredBox2D : public b2ContactListener {
public:
    MirroredBox2D(const mirevo::Scene& scene, mirevo::Vec2 launchFrom, uint16_t relaunchCategory,
                  uint16_t wallCategory);

    void Step(float seconds);
    /// Milliseconds a step takes, averaged over `steps` after `warmSteps`.
    double MillisecondsPerStep(int warmSteps, int steps, float seconds);
    size_t dynamicBodies() const { return dynamicBodies_; }

    void BeginContact(b2Contact* contact) override;

private:
    void Mirror(const mirevo::Scene& scene);

    b2World world_;
    b2Vec2 launchFrom_;
    uint16_t relaunchCategory_;
    uint16_t wallCategory_;
    std::vector<b2Body*> hits_;
    std::mt19937 random_{20240601};
    size_t dynamicBodies_ = 0;
};
