/*
 * Keeps an employee body flying at its record's speed and turns its collisions into bugs or a new
 * heading. Init must run first: it binds the PlayerData record, and the other methods do nothing
 * while that is unset. Terminal and wall hits share one counter, which decides when the body is
 * aimed back at the terminal.
 */
#include "game/Player.h"

#include "economy/UConst.h"
#include "economy/records/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "game/GameLinks.h"
#include "game/LaunchDirection.h"
#include "game/MirevoPlay.h"
#include "game/MirevoTool.h"

void Player::Init(PlayerData& pd) {
    rb = GetComponent<mirevo::RigidBody2D>();
    // Only the address is kept, so the record must outlive this body.
    playerData = &pd;
    playerType = pd.dbData->PLAYERTYPE;
    if (auto* renderer = sr.Get()) {
        renderer->sprite = MirevoTool::Instance(engine()).GetPlayerIcon(playerType);
    }
    mirevo::Vec2 velocity = LaunchDirection(engine()) * pd.finalSpeed;
    if (auto* body = rb.Get()) {
        body->SetVelocity(velocity);
    }
    // CorrectSpeed falls back on this heading once the body has stopped.
    startSpeed = velocity;
}

void Player::CheckSpeed() {
    auto* body = rb.Get();
    if (body == nullptr || playerData == nullptr) {
        return;
    }
    // Both sides are squared, which saves a square root. With finalSpeedSqr at 9, a speed of 3.01
    // squares to 9.0601 and is corrected, while 3.005 gives about 9.030 and is left alone.
    if (std::abs(body->velocity().SqrMagnitude() - playerData->finalSpeedSqr) > kSpeedTolerance) {
        CorrectSpeed();
    }
}

void Player::CorrectSpeed() {
    auto* body = rb.Get();
    if (body == nullptr || playerData == nullptr) {
        return;
    }
    engine().log().Info("纠正速度---------------------------------------------------------");
    mirevo::Vec2 current = body->velocity();
    // A near-zero velocity has no usable direction to normalize.
    mirevo::Vec2 direction =
        current.SqrMagnitude() > kStoppedSqrSpeed ? current.Normalized() : startSpeed.Normalized();
    body->SetVelocity(direction * playerData->finalSpeed);
}

void Player::OnCollisionEnter2D(const mirevo::Collision2D& collision) {
    if (collision.gameObject == nullptr || playerData == nullptr) {
        return;
    }
    mirevo::Engine& e = engine();
    MirevoPlay& board = MirevoPlay::Instance(e);
    if (collision.gameObject->CompareTag(UConst::Tag_Phone)) {
        mirevo::Vec3 at = gameObject().position();
        for (int i = 0; i < playerData->bugCount; ++i) {
            board.CreateBug(playerData->dbData->BUGTYPE, at);
        }
        board.PhoneAni();
        if (auto* sound = e.FindCached<SoundLink>()) {
            sound->PlayAudio("PlayerPhone", false, 1.0f);
        }
        noTouchPhoneCount = 0;
    } else if (collision.gameObject->CompareTag(UConst::Tag_Boundary)) {
        ++noTouchPhoneCount;
        // The count is not cleared here, so the third wall hit and every later one re-aim the body
        // until a terminal strike sets it back to 0.
        if (noTouchPhoneCount >= kWallHitsBeforeHoming) {
            mirevo::Vec3 target = board.PhonePicturePosition();
            mirevo::Vec3 direction = (target - gameObject().position()).Normalized();
            if (auto* body = rb.Get()) {
                body->SetVelocity(mirevo::Vec2{direction.x, direction.y} * playerData->finalSpeed);
            }
        }
    }
}
