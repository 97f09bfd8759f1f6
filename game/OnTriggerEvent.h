#pragma once

#include "engine/core/Component.h"

/// A catcher: whatever collides with or enters its object is put back at the world origin.
class OnTriggerEvent : public mirevo::Component {
public:
    void OnCollisionEnter2D(const mirevo::Collision2D& collision) override;
    void OnTriggerEnter2D(mirevo::Collider2D& other) override;
};
