/*
 * Sends whatever touches this object to the origin, by solid collision or by trigger overlap, and
 * logs its name at error level.
 */
#include "game/OnTriggerEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

void OnTriggerEvent::OnCollisionEnter2D(const mirevo::Collision2D& collision) {
    if (collision.gameObject == nullptr) {
        return;
    }
    engine().log().Error("collision2d " + collision.gameObject->name());
    // Only the position is written; the velocity is not touched here.
    collision.gameObject->SetPosition({0, 0, 0});
}

void OnTriggerEvent::OnTriggerEnter2D(mirevo::Collider2D& other) {
    engine().log().Error("collider2d " + other.gameObject().name());
    other.gameObject().SetPosition({0, 0, 0});
}
