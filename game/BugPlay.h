#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

class BugData;

/// A bug knocked out of the terminal: it flies straight until its first wall, where it pays its kind's
/// current value in gold and one bug, shows the value and goes back to the pool.
class BugPlay : public mirevo::Component {
public:
    static constexpr float kLaunchSpeed = 1.2f;

    /// Picture and record of the kind, then launched in a random direction.
    void Init(BugData& bd);
    void OnCollisionEnter2D(const mirevo::Collision2D& collision) override;

    mirevo::Handle<mirevo::SpriteRenderer> sr;
    mirevo::Handle<mirevo::RigidBody2D> rb;
    /// Read live: a level-up or boost reaches bugs already in flight.
    BugData* bugData = nullptr;

    static constexpr size_t kOffBoard = SIZE_MAX;
    /// Where this body sits in the play field's list, so taking it off is O(1); kOffBoard when it is
    /// not on it.
    size_t boardIndex = kOffBoard;
};
