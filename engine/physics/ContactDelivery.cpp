/*
 * Turns a step's contact records into component callbacks. Deliver first resolves both colliders
 * of each record and notes their epochs, all before a handler runs. It then walks the records in
 * order, resolving the handles again and skipping contacts whose colliders are no longer live.
 * Along the way FetchAhead warms memory for upcoming contacts, which affects speed but not
 * results.
 */
#include "engine/physics/ContactDelivery.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"

namespace mirevo {

namespace {

Collider2D* Find(const HandleRegistry& handles, HandleId id) {
    return static_cast<Collider2D*>(static_cast<Component*>(handles.Resolve(id)));
}

template <class Call>
void EachEnabledComponent(SceneObject& object, Call call) {
    // By index: a handler may add components.
    const auto& components = object.components();
    // The size is read afresh each turn, so components added by a handler are visited too.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->receivesContacts() && c->IsActiveAndEnabled()) {
            call(*c);
        }
    }
}

}  // namespace

// Stages run from 4 down to 1 for a contact, each reading through pointers whose targets the stage
// before it fetched, so the cases depend on that order.
void ContactDelivery::FetchStage(const Collider2D* c, size_t stage) {
    if (c == nullptr) {
        return;
    }
    switch (stage) {
        case 4:
            __builtin_prefetch(c);
            __builtin_prefetch(&c->body_);
            break;
        case 3:
            __builtin_prefetch(&c->gameObject());
            // May be null, which a prefetch tolerates; stage 2 reads through the pointer and must
            // check.
            __builtin_prefetch(c->body_);
            break;
        case 2:
            __builtin_prefetch(c->gameObject().components().data());
            if (c->body_ != nullptr) {
                __builtin_prefetch(c->body_->colliders_.data());  // a handler pooling the body reads it
            }
            break;
        case 1:
            for (const auto& component : c->gameObject().components()) {
                __builtin_prefetch(component.get());
            }
            break;
        default:
            break;
    }
}

void ContactDelivery::FetchAhead(const std::vector<ContactRecord>& contacts, size_t k) {
    // At k = 10, contact 14 gets stage 4 and contact 11 gets stage 1; the first few contacts miss
    // the higher stages.
    for (size_t stage = 1; stage <= kStages; ++stage) {
        if (k + stage < contacts.size()) {
            FetchStage(contacts[k + stage].colliderA, stage);
            FetchStage(contacts[k + stage].colliderB, stage);
        }
    }
}

uint64_t ContactDelivery::Deliver(std::vector<ContactRecord>& contacts, const HandleRegistry& handles) {
    // No game code has run since these contacts began, so each collider's epoch is still the one it
    // had then; a handler that disables a collider bumps it, and that collider's later contacts drop.
    // In passes, so the colliders of many contacts are fetched at once rather than one after another.
    for (const ContactRecord& r : contacts) {
        handles.Prefetch(r.a);
        handles.Prefetch(r.b);
    }
    for (ContactRecord& r : contacts) {
        r.colliderA = Find(handles, r.a);
        r.colliderB = Find(handles, r.b);
        if (r.colliderA != nullptr) {
            __builtin_prefetch(&r.colliderA->epoch_);
        }
        if (r.colliderB != nullptr) {
            __builtin_prefetch(&r.colliderB->epoch_);
        }
    }
    for (ContactRecord& r : contacts) {
        // Read in a pass of its own to give the prefetches above time to land; the 0 for a missing
        // collider is never compared.
        r.epochA = r.colliderA != nullptr ? r.colliderA->epoch_ : 0;
        r.epochB = r.colliderB != nullptr ? r.colliderB->epoch_ : 0;
    }
    auto live = [](const Collider2D* c, uint32_t epoch) {
        // An epoch noted as 5 and bumped to 6 by a disable fails here even after re-enabling.
        return c != nullptr && c->epoch_ == epoch && c->Simulated();
    };
    uint64_t delivered = 0;
    for (size_t k = 0; k < contacts.size(); ++k) {
        FetchAhead(contacts, k);
        const ContactRecord r = contacts[k];
        Collider2D* a = Find(handles, r.a);
        Collider2D* b = Find(handles, r.b);
        if (!live(a, r.epochA) || !live(b, r.epochB)) {
            continue;
        }
        ++delivered;
        if (r.trigger) {
            // Liveness is checked once per contact, so b's side is still called after a's handlers
            // disable a.
            EachEnabledComponent(a->gameObject(), [b](Component& c) { c.OnTriggerEnter2D(*b); });
            EachEnabledComponent(b->gameObject(), [a](Component& c) { c.OnTriggerEnter2D(*a); });
            continue;
        }
        // The record's normal runs from a to b, so a receives it negated: (1, 0) becomes (-1, 0).
        Collision2D toA{&b->gameObject(), b, b->body_, r.velocityA - r.velocityB, r.point, r.normal * -1.0f};
        EachEnabledComponent(a->gameObject(), [&toA](Component& c) { c.OnCollisionEnter2D(toA); });
        Collision2D toB{&a->gameObject(), a, a->body_, r.velocityB - r.velocityA, r.point, r.normal};
        EachEnabledComponent(b->gameObject(), [&toB](Component& c) { c.OnCollisionEnter2D(toB); });
    }
    return delivered;
}

}  // namespace mirevo
