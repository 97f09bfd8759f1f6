#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ContactRecord.h"

namespace mirevo {

class Collider2D;

/// Hands the contacts a step recorded to the components of both sides, in order: OnCollisionEnter2D
/// with the other side, or OnTriggerEnter2D with the other collider when either is a trigger.
class ContactDelivery {
public:
    /// A contact is dropped when a collider of it is gone or, since delivery began, stopped being
    /// simulated (even if it is again): a handler pooling its body pays once. Returns how many were
    /// delivered.
    static uint64_t Deliver(std::vector<ContactRecord>& contacts, const HandleRegistry& handles);

private:
    // Each contact's data (collider, object and body, the object's component list, the components)
    // lies on lines nothing else this step touched. Delivery fetches them in stages, a contact further
    // ahead for each link of the chain, so a handler rarely waits on memory. Nothing is freed before
    // the end of the frame, so the colliders resolved when delivery began can be read throughout.
    static constexpr size_t kStages = 4;
    static void FetchAhead(const std::vector<ContactRecord>& contacts, size_t k);
    static void FetchStage(const Collider2D* collider, size_t stage);
};

}  // namespace mirevo
