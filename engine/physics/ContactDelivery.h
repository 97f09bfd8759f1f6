#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ContactRecord.h"

namespace mirevo {

/// Hands the contacts a step recorded to the components of both sides, in order: OnCollisionEnter2D
/// with the other side, or OnTriggerEnter2D with the other collider when either is a trigger.
class ContactDelivery {
public:
    /// A contact is dropped when a collider of it is gone or, since delivery began, stopped being
    /// simulated (even if it is again): a handler pooling its body pays once. Returns how many were
    /// delivered.
    static uint64_t Deliver(std::vector<ContactRecord>& contacts, const HandleRegistry& handles);
};

}  // namespace mirevo
