#pragma once

#include "economy/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

class PlayerData;

/// An employee body: flies at its kind's speed, knocks bugs out of the terminal at every strike and is
/// steered back to the terminal after three wall hits without one.
class Player : public mirevo::Component {
public:
    static constexpr float kSpeedTolerance = 0.05f;  // on the squared speed
    static constexpr float kStoppedSqrSpeed = 0.02f;
    static constexpr int kWallHitsBeforeHoming = 3;

    void Init(PlayerData& pd);
    /// Corrects the speed when it is off the kind's final speed.
    void CheckSpeed();
    /// The kind's final speed, keeping the direction (the launch direction if the body has stopped).
    void CorrectSpeed();
    void OnCollisionEnter2D(const mirevo::Collision2D& collision) override;

    mirevo::Vec2 startSpeed;
    mirevo::Handle<mirevo::RigidBody2D> rb;
    mirevo::Handle<mirevo::SpriteRenderer> sr;
    /// Read live: level-ups, skills and boosts change it.
    PlayerData* playerData = nullptr;
    PlayerType playerType = PlayerType::Tap;
    int noTouchPhoneCount = 0;
};
