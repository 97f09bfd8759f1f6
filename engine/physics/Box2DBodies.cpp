/*
 * Mirrors rigid bodies and colliders into a Box2D world and carries transforms between it and the
 * scene. ReadTransforms pushes changes made in the scene, Step simulates, and WriteTransforms
 * brings the results back; the synced values in each body tell a change made by the scene from the
 * simulation's own. Colliders without a rigid body get a static body of their own. Fixtures carry
 * packed handle ids instead of addresses, and the contacts recorded during a step name their
 * colliders by them.
 */
#include "engine/physics/Box2DBodies.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FrameCache.h"
#include "engine/physics/RigidBody2D.h"

namespace mirevo {

namespace {

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "fixture user data holds a whole HandleId");

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Generation in the upper 32 bits, index in the lower: generation 2 with index 5 packs to
// 0x200000005, and Unpack splits it again.
uintptr_t Pack(HandleId id) {
    return (static_cast<uintptr_t>(id.generation) << 32) | id.index;
}

HandleId Unpack(uintptr_t bits) {
    return {static_cast<uint32_t>(bits & 0xFFFFFFFFu), static_cast<uint32_t>(bits >> 32)};
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        // Leaves the switch for the final return, which also covers a value outside the
        // enumeration.
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

b2Filter ToB2(CollisionFilter f) {
    b2Filter filter;
    filter.categoryBits = f.category;
    filter.maskBits = f.mask;
    return filter;
}

}  // namespace

/// Records contacts as they begin; Box2D forbids changing the world inside its callbacks, and game
/// handlers may do anything, so they run after the step.
class Box2DBodies::Recorder : public b2ContactListener {
public:
    explicit Recorder(std::vector<ContactRecord>& out) : out_(&out) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ContactRecord r;
        r.a = Unpack(fa->GetUserData().pointer);
        r.b = Unpack(fb->GetUserData().pointer);
        r.trigger = fa->IsSensor() || fb->IsSensor();
        // Velocities are copied now because the solver changes them when it resolves the contact;
        // a handler running after the step would see the speed after the bounce.
        r.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
        r.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
        int32 points = contact->GetManifold()->pointCount;
        // Sensors produce no contact points, so a trigger's point and normal keep their defaults.
        if (!r.trigger && points > 0) {
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            b2Vec2 sum(0, 0);
            for (int32 i = 0; i < points; ++i) {
                sum += world.points[i];
            }
            // The mean of the contact points: (0, 0) and (0, 2) give (0, 1). The normal points
            // from A to B.
            r.point = FromB2((1.0f / static_cast<float>(points)) * sum);
            r.normal = FromB2(world.normal);
        }
        out_->push_back(r);
    }

private:
    std::vector<ContactRecord>* out_;
};

namespace {

// Restitution 1 with a threshold of 0: Box2D's default threshold (1 unit/s) lets slow bounces lose
// energy. Friction 0 keeps the speed along the wall.
b2Fixture* MakeFixture(b2Body& body, Collider2D& collider, Vec2 center, Vec2 half) {
    b2PolygonShape shape;
    // SetAsBox takes half extents, so a half of (1, 2) makes a box 2 wide and 4 high.
    shape.SetAsBox(half.x, half.y, ToB2(center), 0);
    b2FixtureDef def;
    def.shape = &shape;
    // At density 1 a dynamic body's mass equals the area of its boxes.
    def.density = 1;
    def.friction = 0;
    def.restitution = 1;
    def.restitutionThreshold = 0;
    def.isSensor = collider.isTrigger();
    def.filter = ToB2(collider.collisionFilter());
    def.userData.pointer = Pack(collider.Id());
    return body.CreateFixture(&def);
}

}  // namespace

Box2DBodies::Box2DBodies(std::vector<ContactRecord>& contacts)
    : recorder_(std::make_unique<Recorder>(contacts)), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // The world keeps only a raw pointer to the listener, so the recorder has to stay alive as
    // long as the world can step.
    world_->SetContactListener(recorder_.get());
}

// Defaulted here, where Recorder and b2World are complete types, as unique_ptr needs in order to
// delete them.
Box2DBodies::~Box2DBodies() = default;

void Box2DBodies::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

size_t Box2DBodies::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

void Box2DBodies::Create(RigidBody2D& body, Vec2 position, float rotation, Vec2 velocity, bool enabled) {
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position = ToB2(position);
    def.angle = rotation * kRadiansPerDegree;
    def.linearVelocity = ToB2(velocity);
    def.fixedRotation = body.fixedRotation_;
    def.gravityScale = body.gravityScale_;
    def.enabled = enabled;
    def.userData.pointer = Pack(body.Id());
    body.body_ = world_->CreateBody(&def);
    // Remembers the slot in bodies_, so Destroy can remove the body without a search.
    body.box2dIndex_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    // Colliders already attached get their fixtures now, sized by syncedScale_; if that is out of
    // date, ReadTransforms rebuilds them once the body is enabled.
    RebuildFixtures(body);
}

void Box2DBodies::Destroy(RigidBody2D& body) {
    for (Collider2D* c : body.colliders_) {
        // DestroyBody frees the fixtures along with the body, so the colliders' pointers must be
        // cleared or they would dangle.
        c->fixture_ = nullptr;
    }
    world_->DestroyBody(body.body_);
    body.body_ = nullptr;
    // Fills the gap with the last body: destroying A in A B C leaves C B, with C's index now 0. If
    // the body is itself the last, it is written onto itself and popped. The order of bodies_ is
    // therefore not stable.
    RigidBody2D* last = bodies_.back();
    bodies_[body.box2dIndex_] = last;
    last->box2dIndex_ = body.box2dIndex_;
    bodies_.pop_back();
}

Vec2 Box2DBodies::Position(const RigidBody2D& body) const {
    return FromB2(body.body_->GetPosition());
}

Vec2 Box2DBodies::Velocity(const RigidBody2D& body) const {
    return FromB2(body.body_->GetLinearVelocity());
}

void Box2DBodies::SetVelocity(RigidBody2D& body, Vec2 velocity) {
    body.body_->SetLinearVelocity(ToB2(velocity));
}

void Box2DBodies::SetEnabled(RigidBody2D& body, bool enabled) {
    body.body_->SetEnabled(enabled);
}

void Box2DBodies::ApplySettings(RigidBody2D& body) {
    b2Body& b = *body.body_;
    if (b.GetType() != ToB2(body.type_)) {
        b.SetType(ToB2(body.type_));
    }
    b.SetFixedRotation(body.fixedRotation_);
    b.SetGravityScale(body.gravityScale_);
}

void Box2DBodies::AddFixture(RigidBody2D& body, Collider2D& collider) {
    Vec2 center;
    Vec2 half;
    // An existing fixture, an inactive collider or a box ScaledBox rejects leaves things as they
    // are. A null fixture_ means the collider has no shape in the world, and the other methods
    // test for that.
    if (collider.fixture_ != nullptr || !collider.IsActiveAndEnabled() ||
        !collider.ScaledBox(body.syncedScale_, center, half)) {
        return;
    }
    collider.fixture_ = MakeFixture(*body.body_, collider, center, half);
}

void Box2DBodies::RemoveFixture(RigidBody2D& body, Collider2D& collider) {
    if (collider.fixture_ != nullptr) {
        body.body_->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
}

void Box2DBodies::RebuildFixtures(RigidBody2D& body) {
    for (Collider2D* c : body.colliders_) {
        // Removing a fixture ends its contacts, so shapes that still touch can be recorded as
        // beginning contact again in the next step.
        RemoveFixture(body, *c);
        AddFixture(body, *c);
    }
}

void Box2DBodies::TouchingStatics(const RigidBody2D& body, std::vector<HandleId>& out) const {
    for (b2ContactEdge* edge = body.body_->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // Box2D also lists pairs whose bounding boxes merely overlap, hence the IsTouching test.
        if (!contact->IsTouching() || edge->other->GetType() != b2_staticBody) {
            continue;
        }
        // This body can be on either side of the contact, so the other fixture has to be picked.
        // Ids are appended to `out`, and a static collider touched by two of the body's fixtures
        // appears twice.
        b2Fixture* other =
            contact->GetFixtureA()->GetBody() == body.body_ ? contact->GetFixtureB() : contact->GetFixtureA();
        out.push_back(Unpack(other->GetUserData().pointer));
    }
}

void Box2DBodies::CreateStatic(Collider2D& collider, bool enabled) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(collider.boxCenter_);
    def.angle = collider.boxRotation_ * kRadiansPerDegree;
    def.enabled = enabled;
    def.userData.pointer = Pack(collider.Id());
    collider.staticBody_ = world_->CreateBody(&def);
    // `true` forces the fixture to be made, as the new body has none yet.
    UpdateStatic(collider, true);
}

void Box2DBodies::DestroyStatic(Collider2D& collider) {
    world_->DestroyBody(collider.staticBody_);
    collider.staticBody_ = nullptr;
    // The fixture went with its body.
    collider.fixture_ = nullptr;
}

void Box2DBodies::SetStaticEnabled(Collider2D& collider, bool enabled) {
    collider.staticBody_->SetEnabled(enabled);
}

void Box2DBodies::UpdateStatic(Collider2D& collider, bool resized) {
    b2Body& b = *collider.staticBody_;
    b.SetTransform(ToB2(collider.boxCenter_), collider.boxRotation_ * kRadiansPerDegree);
    // A mere move keeps the fixture; only a new size needs a new shape.
    if (!resized) {
        return;
    }
    if (collider.fixture_ != nullptr) {
        b.DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    // Without a positive half width the static body stays in the world but has no shape. The body
    // sits at the box's center, so the fixture is centered on the body's own origin.
    if (collider.boxHalf_.x > 0) {
        collider.fixture_ = MakeFixture(b, collider, {}, collider.boxHalf_);
    }
}

void Box2DBodies::SetFilter(Collider2D& collider) {
    if (collider.fixture_ != nullptr) {
        collider.fixture_->SetFilterData(ToB2(collider.collisionFilter()));
    }
}

void Box2DBodies::SetTrigger(Collider2D& collider) {
    if (collider.fixture_ != nullptr) {
        collider.fixture_->SetSensor(collider.isTrigger());
    }
}

void Box2DBodies::ReadTransforms(FrameCache& frames) {
    for (RigidBody2D* body : bodies_) {
        b2Body& b = *body->body_;
        if (!b.IsEnabled()) {
            continue;
        }
        const SceneObject& object = body->gameObject();
        const Frame2D& frame = frames.Of(object.parent());
        Vec3 local = object.localPosition();
        Vec2 position = frame.Apply({local.x, local.y});
        float rotation = object.localRotation() + frame.rotation;
        // Compared exactly with the values last exchanged: a body moved only by the simulation
        // matches what WriteTransforms stored, and only one moved through the scene, by itself or
        // by its parent, is placed anew.
        if (position != body->syncedPosition_ || rotation != body->syncedRotation_) {
            body->syncedPosition_ = position;
            body->syncedRotation_ = rotation;
            b.SetTransform(ToB2(position), rotation * kRadiansPerDegree);
            // SetTransform doesn't wake a sleeping body, which would otherwise hang at its new
            // place without being simulated.
            b.SetAwake(true);
        }
        Vec3 s = object.localScale();
        // World scale per axis: a parent scale of 2 and a local scale of 0.5 give 1. Box2D shapes
        // can't be scaled, so a change means new fixtures.
        Vec2 scale{frame.sx * s.x, frame.sy * s.y};
        if (scale != body->syncedScale_) {
            body->syncedScale_ = scale;
            RebuildFixtures(*body);
        }
    }
}

void Box2DBodies::Step(float dt) {
    world_->Step(dt, kVelocityIterations, kPositionIterations);
}

void Box2DBodies::WriteTransforms(FrameCache& frames) {
    for (RigidBody2D* body : bodies_) {
        b2Body& b = *body->body_;
        // Step moves neither disabled nor static bodies, so there is no result to write back.
        if (!b.IsEnabled() || b.GetType() == b2_staticBody) {
            continue;
        }
        SceneObject& object = body->gameObject();
        const Frame2D& frame = frames.Of(object.parent());
        Vec2 local;
        // If the frame can't be undone, no local position stands for the result, and the object
        // keeps the one it has.
        if (!frame.Unapply(FromB2(b.GetPosition()), local)) {
            continue;
        }
        // Box2D knows only x and y, so the object's own z is kept.
        object.SetLocalPosition({local.x, local.y, object.localPosition().z});
        // Stores the position as the scene will give it back, not as Box2D holds it. The trip
        // through local coordinates can change the last bits, and the exact comparison in
        // ReadTransforms would take that for a move and reset the body.
        body->syncedPosition_ = frame.Apply(local);
        if (!body->fixedRotation_) {
            // A body at 90 degrees under a frame turned by 30 gets a local rotation of 60. The
            // synced value is then summed from the parts just as ReadTransforms does it, so both
            // agree to the last bit.
            object.SetLocalRotation(b.GetAngle() / kRadiansPerDegree - frame.rotation);
            body->syncedRotation_ = object.localRotation() + frame.rotation;
        }
    }
}

}  // namespace mirevo
