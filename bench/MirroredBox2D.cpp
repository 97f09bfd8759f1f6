/*
 * Copies a scene's box colliders into a Box2D world once, in the constructor, and from then on
 * steps that copy on its own; later changes in the scene do not reach it. During a step Box2D
 * reports contacts to BeginContact, which notes the bodies to relaunch, and Step moves them once
 * the solver has finished. MillisecondsPerStep runs Step repeatedly and times it.
 */
#include "bench/MirroredBox2D.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"

void AddBoardBox(b2Body& body, mirevo::Vec2 size, mirevo::CollisionFilter filter) {
    b2PolygonShape shape;
    // SetAsBox takes half extents, so a bug of size 0.2 passes 0.1 for each axis.
    shape.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0;
    def.restitution = 1;
    // By default Box2D drops the bounce of bodies that meet slower than a threshold; zero lets
    // slow bodies, or faster ones hitting at a flat angle, keep bouncing.
    def.restitutionThreshold = 0;
    def.filter.categoryBits = filter.category;
    def.filter.maskBits = filter.mask;
    body.CreateFixture(&def);
}

MirroredBox2D::MirroredBox2D(const mirevo::Scene& scene, mirevo::Vec2 launchFrom, uint16_t relaunchCategory,
                             uint16_t wallCategory)
    : world_(b2Vec2(0, 0)),
      launchFrom_(launchFrom.x, launchFrom.y),
      relaunchCategory_(relaunchCategory),
      wallCategory_(wallCategory) {
    world_.SetContactListener(this);
    Mirror(scene);
}

void MirroredBox2D::Mirror(const mirevo::Scene& scene) {
    std::vector<const mirevo::SceneObject*> open;
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        open.push_back(&scene.root(i));
    }
    while (!open.empty()) {
        const mirevo::SceneObject& obj = *open.back();
        open.pop_back();
        // Skipping before the children are pushed drops the whole subtree of an inactive object.
        if (!obj.activeInHierarchy()) {
            continue;
        }
        for (size_t i = 0; i < obj.childCount(); ++i) {
            open.push_back(&obj.child(i));
        }
        const auto* box = obj.GetComponent<mirevo::BoxCollider2D>();
        if (box == nullptr || !box->IsActiveAndEnabled()) {
            continue;
        }
        const auto* rb = obj.GetComponent<mirevo::RigidBody2D>();
        // A box without a simulated dynamic body becomes static and does not count in
        // dynamicBodies_.
        bool dynamic = rb != nullptr && rb->IsSimulated() && rb->bodyType() == mirevo::BodyType::Dynamic;
        mirevo::Vec3 scale = obj.lossyScale();
        mirevo::Vec3 center = obj.TransformPoint({box->offset().x, box->offset().y, 0});
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.fixedRotation = true;
        def.position.Set(center.x, center.y);
        if (dynamic) {
            mirevo::Vec2 v = rb->velocity();
            def.linearVelocity.Set(v.x, v.y);
            ++dynamicBodies_;
        }
        // The scale is negative for a mirrored object, but a box needs positive sides: size 2 at
        // scale -0.5 gives 1.
        AddBoardBox(*world_.CreateBody(&def),
                    {std::abs(box->size().x * scale.x), std::abs(box->size().y * scale.y)},
                    box->collisionFilter());
    }
}

void MirroredBox2D::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->GetFilterData().categoryBits == relaunchCategory_ &&
        b->GetFilterData().categoryBits == wallCategory_) {
        hits_.push_back(a->GetBody());
    } else if (b->GetFilterData().categoryBits == relaunchCategory_ &&
               a->GetFilterData().categoryBits == wallCategory_) {
        hits_.push_back(b->GetBody());
    }
}

void MirroredBox2D::Step(float seconds) {
    hits_.clear();
    world_.Step(seconds, 8, 3);
    std::uniform_int_distribution<int> degrees(1, 360);
    // The move has to wait until here because Box2D locks the world while it steps. A body that
    // touched two walls in one step is listed twice; the second pass keeps its speed and merely
    // picks another direction.
    for (b2Body* body : hits_) {
        float speed = body->GetLinearVelocity().Length();
        double radians = degrees(random_) * std::numbers::pi / 180.0;
        body->SetTransform(launchFrom_, 0);
        body->SetLinearVelocity(b2Vec2(static_cast<float>(std::cos(radians)) * speed,
                                       static_cast<float>(std::sin(radians)) * speed));
    }
}

double MirroredBox2D::MillisecondsPerStep(int warmSteps, int steps, float seconds) {
    for (int i = 0; i < warmSteps; ++i) {
        Step(seconds);
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        Step(seconds);
    }
    double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return steps > 0 ? elapsed / steps : 0;
}
