/*
 * Runs the fixed step over two simulators, moving each body between the fast path and Box2D as its
 * settings and surroundings demand. Component callbacks apply cheap changes at once and queue
 * whatever may alter a placement; OnFixedStep then refreshes the statics, drains the queues, steps
 * both simulators and dispatches the contacts. The census tells which filters meet only plain
 * static boxes, and a change in its answers requeues every body. Changes made between steps are
 * scheduled for step_ + 1, the number the next step will take.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DBodies.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/RigidBody2D.h"

namespace mirevo {

namespace {

// Removes in constant time by moving the last element into the hole and rewriting its stored slot,
// so the list's order is not kept. If index is already the last, the element is written over
// itself and then popped. The list must not be empty.
template <class T>
void SwapRemove(std::vector<T*>& list, uint32_t index, uint32_t T::*slot) {
    T* last = list.back();
    list[index] = last;
    last->*slot = index;
    list.pop_back();
}

}  // namespace

PhysicsWorld* FindPhysics(Engine& engine) {
    return engine.GetSystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : box2d_(std::make_unique<Box2DBodies>(contacts_)) {}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys scenes first, so nothing should be left; whatever is lets go of the world.
    for (RigidBody2D* body : bodies_) {
        body->world_ = nullptr;
        body->path_ = RigidBody2D::Path::None;
        body->body_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->staticBody_ = nullptr;
    }
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    return {box2d_->bodyCount(), fast_.enabledCount(), steps_, contactsDispatched_};
}

void PhysicsWorld::SetFastPathEnabled(bool enabled) {
    if (fastPathEnabled_ != enabled) {
        fastPathEnabled_ = enabled;
        reclassifyAll_ = true;
    }
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    gravity_ = gravity;
    box2d_->SetGravity(gravity);
    reclassifyAll_ = true;
}

// The order matters. contacts_ is emptied before the fast path records into it, and frames are
// renewed before objects are read. Boxes are polled before Refresh, because a changed rotation can
// alter the census Refresh judges by. Refresh may itself make or unmake statics, so the rebuild
// follows it.
void PhysicsWorld::OnFixedStep(Engine& engine, float seconds) {
    engine_ = &engine;
    uint32_t step = ++step_;
    contacts_.clear();
    frames_.BeginStep();
    PollStatics();
    box2d_->ReadTransforms(frames_);
    Refresh(step);
    if (staticsDirty_) {
        RebuildStatics(step);
    }
    box2d_->Step(seconds);
    box2d_->WriteTransforms(frames_);
    rotated_.clear();
    fast_.Step(frames_, step, seconds, contacts_, rotated_);
    for (RigidBody2D* body : rotated_) {
        Queue(*body);  // to Box2D before the next step
    }
    ++steps_;
    // Delivery waits until both simulators have finished, so a change that a component reports
    // during it does not reach into a step under way; the fast path gets it as work for step_ + 1.
    Dispatch();
}

// ---- What the components tell the world -------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody2D& body) {
    engine_ = &body.engine();
    body.index_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    Queue(body);
}

void PhysicsWorld::RemoveBody(RigidBody2D& body) {
    if (body.path_ == RigidBody2D::Path::Fast) {
        fast_.Remove(body.fastIndex_);
    } else if (body.path_ == RigidBody2D::Path::Box2D) {
        box2d_->Destroy(body);
    }
    body.path_ = RigidBody2D::Path::None;
    // Its colliders become static colliders of their own at the next step, unless they go with it.
    for (Collider2D* c : body.colliders_) {
        c->body_ = nullptr;
        // With resolved_ false, the Recount below takes the collider out of the census, and the
        // queued ResolveCollider later decides afresh what it becomes.
        c->resolved_ = false;
        if (c->staticId_ != UINT32_MAX) {
            UnmakeStatic(*c);
        }
        Recount(*c);
        Queue(*c);
    }
    body.colliders_.clear();
    SwapRemove(bodies_, body.index_, &RigidBody2D::index_);
    body.world_ = nullptr;
}

void PhysicsWorld::BodyEnabledChanged(RigidBody2D& body, bool enabled) {
    if (!enabled) {
        for (Collider2D* c : body.colliders_) {
            ++c->epoch_;
        }
    }
    // Colliders of a static body sit in statics_, and RebuildStatics filters them by Simulated(),
    // so the set of boxes has to be gathered again.
    if (body.type_ == BodyType::Static) {
        staticsDirty_ = true;
    }
    if (body.path_ == RigidBody2D::Path::Fast) {
        fast_.SetEnabled(body.fastIndex_, enabled, step_ + 1);
        if (enabled) {
            // Its colliders may have changed while it was disabled (see ColliderEnabledChanged).
            RefreshFastShape(body, step_ + 1);
        }
    } else if (body.path_ == RigidBody2D::Path::Box2D) {
        box2d_->SetEnabled(body, enabled);
    }
}

// The new settings wait for the next Refresh. fixturesDirty_ makes PlaceBody rebuild the fixtures
// even when the body stays with Box2D.
void PhysicsWorld::BodyChanged(RigidBody2D& body) {
    body.fixturesDirty_ = true;
    Queue(body);
}

// A body with no path is skipped here: Unplace takes its starting velocity from velocity_ when the
// body is first placed.
void PhysicsWorld::SetBodyVelocity(RigidBody2D& body, Vec2 velocity) {
    if (body.path_ == RigidBody2D::Path::Fast) {
        fast_.SetVelocity(body.fastIndex_, velocity, step_ + 1);
    } else if (body.path_ == RigidBody2D::Path::Box2D) {
        box2d_->SetVelocity(body, velocity);
    }
}

Vec2 PhysicsWorld::BodyVelocity(const RigidBody2D& body) const {
    switch (body.path_) {
        case RigidBody2D::Path::Fast:
            return fast_.state(body.fastIndex_).velocity;
        case RigidBody2D::Path::Box2D:
            return box2d_->Velocity(body);
        case RigidBody2D::Path::None:
            break;
    }
    return body.velocity_;
}

Vec2 PhysicsWorld::BodyPosition(const RigidBody2D& body) const {
    switch (body.path_) {
        case RigidBody2D::Path::Fast:
            return fast_.state(body.fastIndex_).position;
        case RigidBody2D::Path::Box2D:
            return box2d_->Position(body);
        case RigidBody2D::Path::None:
            break;
    }
    return body.gameObject().position().XY();
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    engine_ = &collider.engine();
    collider.index_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(&collider);
    // A collider without a filter of its own takes the body's here, before Refresh resolves it.
    // Attach does the same for a body that joins later.
    if (!collider.ownFilter_) {
        if (const RigidBody2D* body = collider.gameObject().GetComponent<RigidBody2D>();
            body && body->filter_) {
            collider.filter_ = *body->filter_;
        }
    }
    Queue(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    ++collider.epoch_;
    if (RigidBody2D* body = collider.body_) {
        // The erase must precede RefreshFastShape, which takes whatever stands at the front of
        // colliders_; with none left, the fast body gets an empty shape.
        std::erase(body->colliders_, &collider);
        if (body->path_ == RigidBody2D::Path::Box2D) {
            box2d_->RemoveFixture(*body, collider);
        } else if (body->path_ == RigidBody2D::Path::Fast) {
            RefreshFastShape(*body, step_ + 1);
        }
        // Losing a collider can change the path: a body going from two to one may become eligible
        // for the fast path.
        Queue(*body);
        collider.body_ = nullptr;
    }
    if (collider.staticId_ != UINT32_MAX) {
        UnmakeStatic(collider);
    }
    collider.resolved_ = false;
    Recount(collider);
    SwapRemove(colliders_, collider.index_, &Collider2D::index_);
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderEnabledChanged(Collider2D& collider, bool enabled) {
    if (!enabled) {
        ++collider.epoch_;
    }
    if (!collider.resolved_) {
        return;
    }
    if (RigidBody2D* body = collider.body_) {
        if (body->path_ == RigidBody2D::Path::Fast) {
            // A disabled body's shape is refreshed when it is enabled again.
            if (fast_.enabled(body->fastIndex_)) {
                RefreshFastShape(*body, step_ + 1);
            }
        } else if (body->path_ == RigidBody2D::Path::Box2D) {
            if (enabled) {
                box2d_->AddFixture(*body, collider);
            } else {
                box2d_->RemoveFixture(*body, collider);
            }
        }
    } else if (collider.staticBody_ != nullptr) {
        box2d_->SetStaticEnabled(collider, enabled);
    }
    if (collider.staticId_ != UINT32_MAX) {
        staticsDirty_ = true;
    }
}

void PhysicsWorld::ColliderFilterChanged(Collider2D& collider) {
    if (!collider.resolved_) {
        return;
    }
    Recount(collider);
    box2d_->SetFilter(collider);
    if (collider.staticId_ != UINT32_MAX) {
        staticsDirty_ = true;
    }
    if (RigidBody2D* body = collider.body_) {
        if (body->path_ == RigidBody2D::Path::Fast) {
            RefreshFastShape(*body, step_ + 1);
        }
        Queue(*body);
    }
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D& collider) {
    if (!collider.resolved_) {
        return;
    }
    Recount(collider);
    box2d_->SetTrigger(collider);
    if (collider.staticId_ != UINT32_MAX) {
        staticsDirty_ = true;
    }
    if (collider.body_ != nullptr) {
        Queue(*collider.body_);
    }
}

void PhysicsWorld::ColliderShapeChanged(Collider2D& collider) {
    // A static collider's box is compared every step, so only a body's shapes need telling.
    RigidBody2D* body = collider.resolved_ ? collider.body_ : nullptr;
    if (body == nullptr) {
        return;
    }
    if (body->path_ == RigidBody2D::Path::Fast) {
        RefreshFastShape(*body, step_ + 1);
    } else if (body->path_ == RigidBody2D::Path::Box2D) {
        box2d_->RemoveFixture(*body, collider);
        box2d_->AddFixture(*body, collider);
    }
}

// ---- Placing bodies ------------------------------------------------------------------------------

void PhysicsWorld::Queue(RigidBody2D& body) {
    // The flag holds a body to one entry until Refresh clears it, so callers may queue freely. The
    // queue keeps an id rather than a pointer, since the component may be destroyed before its
    // turn.
    if (!body.queued_) {
        body.queued_ = true;
        bodyQueue_.push_back(body.Id());
    }
}

void PhysicsWorld::Queue(Collider2D& collider) {
    if (!collider.queued_) {
        collider.queued_ = true;
        colliderQueue_.push_back(collider.Id());
    }
}

void PhysicsWorld::Refresh(uint32_t step) {
    // Colliders first: which body each belongs to decides where the bodies go. A queued component that
    // has since been destroyed no longer resolves.
    for (size_t k = 0; k < colliderQueue_.size(); ++k) {
        if (Collider2D* c = FindCollider(colliderQueue_[k])) {
            c->queued_ = false;
            ResolveCollider(*c);
        }
    }
    colliderQueue_.clear();
    HandleRegistry& handles = engine_->handles();
    // Placing a body can attach colliders or change how they are counted, which may flip census
    // answers already used in this round. The rounds therefore repeat until the census reports no
    // change and the queue is empty. Recount returns early for a collider that has not changed, so
    // settled bodies raise no new flag and the loop ends.
    for (;;) {
        if (census_.TakeChanged() || reclassifyAll_) {
            reclassifyAll_ = false;
            for (RigidBody2D* body : bodies_) {
                Queue(*body);
            }
        }
        if (bodyQueue_.empty()) {
            break;
        }
        for (size_t k = 0; k < bodyQueue_.size(); ++k) {
            if (void* raw = handles.Resolve(bodyQueue_[k])) {
                auto* body = static_cast<RigidBody2D*>(static_cast<Component*>(raw));
                body->queued_ = false;
                PlaceBody(*body, step);
            }
        }
        bodyQueue_.clear();
    }
}

void PhysicsWorld::ResolveCollider(Collider2D& collider) {
    SceneObject& object = collider.gameObject();
    if (collider.world_ != this || object.IsDestroying()) {
        return;
    }
    RigidBody2D* body = object.GetComponent<RigidBody2D>();
    collider.resolved_ = true;
    if (body != nullptr && body->world_ == this) {
        Attach(collider, *body);
        Queue(*body);
    } else if (collider.body_ == nullptr && collider.staticId_ == UINT32_MAX) {
        // No body of this world is on the object, so the collider becomes a static of its own. The
        // test above keeps a repeated pass from giving it a second id.
        MakeStatic(collider);
    }
    Recount(collider);
}

void PhysicsWorld::Attach(Collider2D& collider, RigidBody2D& body) {
    collider.resolved_ = true;
    // Adding it again would leave a duplicate in colliders_, and Eligible would then refuse the
    // body for having two.
    if (collider.body_ == &body) {
        return;
    }
    if (collider.staticId_ != UINT32_MAX) {
        UnmakeStatic(collider);  // it was a wall of its own until the body came
    }
    collider.body_ = &body;
    body.colliders_.push_back(&collider);
    if (body.filter_ && !collider.ownFilter_) {
        collider.filter_ = *body.filter_;
    }
    body.fixturesDirty_ = true;
}

// Each test rules out something that straight flight with a single unrotated box cannot express:
// another body type, free rotation, gravity in effect, several colliders, a trigger, or a filter
// that meets more than plain statics. A body without colliders passes, as it can touch nothing.
bool PhysicsWorld::Eligible(const RigidBody2D& body) {
    if (!fastPathEnabled_ || body.type_ != BodyType::Dynamic || !body.fixedRotation_) {
        return false;
    }
    if (body.gravityScale_ != 0 && (gravity_.x != 0 || gravity_.y != 0)) {
        return false;
    }
    const SceneObject& object = body.gameObject();
    // The sum must be exactly zero: a local 30 under a parent at -30 passes, while a total of 360
    // is refused although it points the same way.
    if (object.localRotation() + frames_.Of(object.parent()).rotation != 0) {
        return false;
    }
    if (body.colliders_.size() > 1) {
        return false;
    }
    if (body.colliders_.empty()) {
        return true;
    }
    const Collider2D& c = *body.colliders_.front();
    // The census discounts one moving collider under this filter as the body's own, so that
    // collider must already be counted; PlaceBody recounts before it calls Eligible.
    return !c.trigger_ && census_.TouchesOnlyPlainStatics(c.filter_);
}

// Brings the body's colliders up to date, picks a path and, when it differs from the current one,
// carries the state across. Colliders are made or unmade static and counted first, because
// Eligible reads the census. When the path stays the same, only shape, settings and dirty fixtures
// are refreshed, and the body is not recreated.
void PhysicsWorld::PlaceBody(RigidBody2D& body, uint32_t step) {
    SceneObject& object = body.gameObject();
    if (body.world_ != this || object.IsDestroying()) {
        return;
    }
    // Colliders that woke before this body did join it here.
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider2D*>(component.get());
        if (c != nullptr && c->world_ == this && c->body_ == nullptr) {
            Attach(*c, body);
        }
    }
    for (Collider2D* c : body.colliders_) {
        if (body.type_ == BodyType::Static && c->staticId_ == UINT32_MAX) {
            MakeStatic(*c);
        } else if (body.type_ != BodyType::Static && c->staticId_ != UINT32_MAX) {
            UnmakeStatic(*c);
        }
        Recount(*c);
    }
    using Path = RigidBody2D::Path;
    Path want = Eligible(body) ? Path::Fast : Path::Box2D;
    if (want == body.path_) {
        if (want == Path::Fast) {
            RefreshFastShape(body, step);
        } else {
            box2d_->ApplySettings(body);
            if (body.fixturesDirty_) {
                box2d_->RebuildFixtures(body);
            }
        }
        body.fixturesDirty_ = false;
        return;
    }
    // This must come before Add or Create: it reads the state from the old path and then deletes
    // the body there.
    Carry carry = Unplace(body);
    body.fixturesDirty_ = false;
    bool enabled = body.IsActiveAndEnabled();
    if (want == Path::Fast) {
        const Collider2D* c = body.colliders_.empty() ? nullptr : body.colliders_.front();
        fast_.Add(body, {carry.position, carry.velocity, carry.scale}, FastBodies::ShapeOf(c, carry.scale),
                  carry.touching, enabled, step);
    } else {
        body.syncedPosition_ = carry.synced;
        body.syncedRotation_ = carry.rotation;
        body.syncedScale_ = carry.scale;
        box2d_->Create(body, carry.position, carry.rotation, carry.velocity, enabled);
    }
    body.path_ = want;
}

// Takes the body off its current path and returns what the next one needs. The Fast and Box2D
// cases read everything before Remove or Destroy, after which the old record is gone. It ends at
// Path::None with the velocity saved in velocity_, where BodyVelocity looks for a body without a
// path.
PhysicsWorld::Carry PhysicsWorld::Unplace(RigidBody2D& body) {
    using Path = RigidBody2D::Path;
    Carry carry;
    const SceneObject& object = body.gameObject();
    switch (body.path_) {
        case Path::None: {
            const Frame2D& frame = frames_.Of(object.parent());
            Vec3 local = object.localPosition();
            Vec3 s = object.localScale();
            // With a parent at (10, 0) scaled by 2 and a local point (3, 1), Apply gives (16, 2).
            // The lossy scale is the product of the parent's and the object's own.
            carry.position = frame.Apply({local.x, local.y});
            carry.synced = carry.position;
            carry.rotation = object.localRotation() + frame.rotation;
            carry.scale = {frame.sx * s.x, frame.sy * s.y};
            carry.velocity = body.velocity_;
            break;
        }
        case Path::Fast: {
            // The fast path reads its objects while it steps, so a move game code made since is
            // still only in the object.
            FastBodies::State state = fast_.state(body.fastIndex_);
            bool frameChanged;
            const Frame2D& frame = frames_.Of(object.parent(), frameChanged);
            Vec3 local = object.localPosition();
            Vec3 s = object.localScale();
            Vec2 world = frame.Apply({local.x, local.y});
            carry.position = fast_.ObjectMoved(body.fastIndex_, frameChanged) ? world : state.position;
            carry.velocity = state.velocity;
            carry.synced = world;
            carry.scale = {frame.sx * s.x, frame.sy * s.y};
            carry.rotation = object.localRotation() + frame.rotation;
            carry.touching = fast_.touching(body.fastIndex_);
            fast_.Remove(body.fastIndex_);
            break;
        }
        case Path::Box2D: {
            carry.position = box2d_->Position(body);
            carry.velocity = box2d_->Velocity(body);
            carry.synced = body.syncedPosition_;
            carry.rotation = body.syncedRotation_;
            carry.scale = body.syncedScale_;
            // Contacts Box2D had begun stay begun on the fast path.
            touchingScratch_.clear();
            box2d_->TouchingStatics(body, touchingScratch_);
            for (HandleId id : touchingScratch_) {
                // The fast path knows statics by staticId_, so Box2D's collider handles are
                // translated here. A collider that no longer resolves or has no static id is
                // dropped.
                if (const Collider2D* c = FindCollider(id); c != nullptr && c->staticId_ != UINT32_MAX) {
                    carry.touching.Add(c->staticId_);
                }
            }
            box2d_->Destroy(body);
            break;
        }
    }
    body.path_ = Path::None;
    body.velocity_ = carry.velocity;
    return carry;
}

// The body must be on the fast path, since fastIndex_ is a slot there. The scale is the one that
// path last recorded; a rescale of the object is picked up by its Step.
void PhysicsWorld::RefreshFastShape(RigidBody2D& body, uint32_t eventStep) {
    const Collider2D* c = body.colliders_.empty() ? nullptr : body.colliders_.front();
    fast_.SetShape(body.fastIndex_, FastBodies::ShapeOf(c, fast_.state(body.fastIndex_).scale), eventStep);
}

// ---- Static colliders ----------------------------------------------------------------------------

void PhysicsWorld::MakeStatic(Collider2D& collider) {
    if (!freeIds_.empty()) {
        collider.staticId_ = freeIds_.back();
        freeIds_.pop_back();
    } else {
        collider.staticId_ = nextStaticId_++;
    }
    collider.staticIndex_ = static_cast<uint32_t>(statics_.size());
    statics_.push_back(&collider);
    UpdateBox(collider);
    // A collider attached to a body is simulated as part of that body, so only a lone one gets a
    // Box2D static of its own. Both kinds get an id and a box for the fast path.
    if (collider.body_ == nullptr) {
        box2d_->CreateStatic(collider, collider.Simulated());
    }
    staticsDirty_ = true;
}

void PhysicsWorld::UnmakeStatic(Collider2D& collider) {
    if (collider.staticBody_ != nullptr) {
        box2d_->DestroyStatic(collider);
    }
    SwapRemove(statics_, collider.staticIndex_, &Collider2D::staticIndex_);
    // The id is parked, not freed: a fast body's touching list may still hold it, and a new
    // collider given it at once would pass for one already touched. RebuildStatics frees it after
    // SetStatics has dropped those contacts.
    releasedIds_.push_back(collider.staticId_);
    collider.staticId_ = UINT32_MAX;
    staticsDirty_ = true;
}

// Measures the collider's box in the world, stores it, and returns whether centre, half extents or
// rotation differ from the stored ones. A box that ScaledBox refuses gets zero half extents, which
// keeps it out of boxes_ in RebuildStatics.
bool PhysicsWorld::UpdateBox(Collider2D& collider) {
    Frame2D frame = frames_.OfObject(collider.gameObject());
    Vec2 center;
    Vec2 half;
    if (!collider.ScaledBox({frame.sx, frame.sy}, center, half)) {
        half = {};
    }
    Vec2 worldCenter = frame.Apply(collider.LocalCenter());
    bool changed = worldCenter != collider.boxCenter_ || half != collider.boxHalf_ ||
                   frame.rotation != collider.boxRotation_;
    collider.boxCenter_ = worldCenter;
    collider.boxHalf_ = half;
    collider.boxRotation_ = frame.rotation;
    return changed;
}

void PhysicsWorld::PollStatics() {
    for (Collider2D* c : statics_) {
        // UpdateBox overwrites the size and rotation, and the old values are needed below to tell
        // a resize from a mere move.
        Vec2 half = c->boxHalf_;
        bool wasRotated = c->boxRotation_ != 0;
        if (!UpdateBox(*c)) {
            continue;
        }
        staticsDirty_ = true;
        if (c->staticBody_ != nullptr) {
            box2d_->UpdateStatic(*c, half != c->boxHalf_);
        }
        // Only crossing zero matters to the census: turning from 0 to 15 degrees makes the
        // collider odd, while going from 15 to 30 changes nothing there.
        if (wasRotated != (c->boxRotation_ != 0)) {
            Recount(*c);
        }
    }
}

void PhysicsWorld::RebuildStatics(uint32_t step) {
    staticsDirty_ = false;
    boxes_.clear();
    for (Collider2D* c : statics_) {
        // Triggers and rotated boxes are left out here but counted as odd in the census, so a body
        // whose filter meets one is sent to Box2D instead.
        if (c->Simulated() && !c->trigger_ && c->boxRotation_ == 0 && c->boxHalf_.x > 0) {
            boxes_.push_back({c->boxCenter_.x, c->boxCenter_.y, c->boxHalf_.x, c->boxHalf_.y, c->filter_,
                              c->staticId_, c->Id()});
        }
    }
    // Ids that left the set: contacts with them end, as Box2D ends them with a disabled fixture.
    goneIds_ = releasedIds_;
    for (uint32_t id : boxIds_) {
        // With ids 1, 2 and 3 in the last set and boxes 1 and 3 now, id 2 is reported gone. If it
        // was also released, it appears in goneIds_ twice.
        bool kept = std::any_of(boxes_.begin(), boxes_.end(), [id](const auto& b) { return b.id == id; });
        if (!kept) {
            goneIds_.push_back(id);
        }
    }
    boxIds_.clear();
    for (const auto& b : boxes_) {
        boxIds_.push_back(b.id);
    }
    fast_.SetStatics(boxes_, goneIds_);
    freeIds_.insert(freeIds_.end(), releasedIds_.begin(), releasedIds_.end());
    releasedIds_.clear();
    // A new or moved box can lie across a course already planned, so every body's next contact has
    // to be found again.
    fast_.ScheduleAll(step);
}

// Moves the collider's single census entry when its role or filter differs from what was counted.
// countedRole_ and countedFilter_ remember what was added, so Remove takes from the right entry
// even after filter_ has changed. Repeating the call with nothing new does nothing, so callers
// need not check first. A plain static box, like an unresolved collider, has Role::None and is not
// counted.
void PhysicsWorld::Recount(Collider2D& collider) {
    using Role = Collider2D::Role;
    Role role = Role::None;
    if (collider.world_ == this && collider.resolved_) {
        if (collider.body_ != nullptr && collider.body_->type_ != BodyType::Static) {
            role = Role::Moving;
        } else if (collider.trigger_ || collider.boxRotation_ != 0) {
            role = Role::OddStatic;
        }
    }
    if (role == collider.countedRole_ &&
        (role == Role::None || collider.filter_ == collider.countedFilter_)) {
        return;
    }
    auto kind = [](Role r) {
        return r == Role::Moving ? FilterCensus::Kind::Moving : FilterCensus::Kind::OddStatic;
    };
    if (collider.countedRole_ != Role::None) {
        census_.Remove(kind(collider.countedRole_), collider.countedFilter_);
    }
    if (role != Role::None) {
        census_.Add(kind(role), collider.filter_);
    }
    collider.countedRole_ = role;
    collider.countedFilter_ = collider.filter_;
}

// ---- Delivery ------------------------------------------------------------------------------------

Collider2D* PhysicsWorld::FindCollider(HandleId id) const {
    return static_cast<Collider2D*>(static_cast<Component*>(engine_->handles().Resolve(id)));
}

void PhysicsWorld::Dispatch() {
    contactsDispatched_ += ContactDelivery::Deliver(contacts_, engine_->handles());
}

}  // namespace mirevo
