#include "engine/physics/FastBodies.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FrameCache.h"
#include "engine/physics/RigidBody2D.h"

namespace mirevo {

namespace {

// Box2D's polygon contact rules, from its own constants: two polygons touch once their skins
// (b2_polygonRadius each) overlap; a time of impact stops a body at kToiTarget from a static.
constexpr double kSkin = 2.0 * b2_polygonRadius;
constexpr double kToiTarget = std::max(double{b2_linearSlop}, kSkin - 3.0 * b2_linearSlop);
constexpr double kToiTolerance = 0.25 * b2_linearSlop;
constexpr int kMaxPasses = b2_maxSubSteps;

// Times (seconds from now) between which a point at signed distance `d` from a slab of half width `h`
// lies inside it while moving at `v`; false when it never does.
bool Slab(double d, double h, double v, double& enter, double& leave) {
    if (v == 0) {
        enter = -INFINITY;
        leave = INFINITY;
        return std::abs(d) <= h;
    }
    double t1 = (d - h) / v;
    double t2 = (d + h) / v;
    enter = std::min(t1, t2);
    leave = std::max(t1, t2);
    return true;
}

// Bodies' objects lie all over the heap and each step reads and writes every one of them: fetching
// them a few bodies ahead keeps the loop from waiting on memory. What a step touches is the object's
// first cache line (its parent and transform).
constexpr uint32_t kPrefetchAhead = 16;

void Prefetch(const SceneObject* object) {
    __builtin_prefetch(object, 1);
}

}  // namespace

bool FastBodies::Touching::Contains(uint32_t id) const {
    for (uint32_t k = 0; k < count; ++k) {
        if (ids[k] == id) {
            return true;
        }
    }
    return false;
}

void FastBodies::Touching::Add(uint32_t id) {
    // A body in more statics at once than this forgets the extra ones and reports them again later.
    if (count < kMaxTouching) {
        ids[count++] = id;
    }
}

void FastBodies::Touching::Remove(uint32_t id) {
    for (uint32_t k = 0; k < count; ++k) {
        if (ids[k] == id) {
            ids[k] = ids[--count];
            return;
        }
    }
}

FastBodies::Shape FastBodies::ShapeOf(const Collider2D* collider, Vec2 scale) {
    Shape shape;
    shape.collider = const_cast<Collider2D*>(collider);
    if (collider == nullptr) {
        return shape;
    }
    shape.colliderId = collider->Id();
    shape.filter = collider->collisionFilter();
    Vec2 center;
    Vec2 half;
    if (collider->IsActiveAndEnabled() && collider->ScaledBox(scale, center, half)) {
        shape.hx = half.x;
        shape.hy = half.y;
        shape.ox = center.x;
        shape.oy = center.y;
    }
    return shape;
}

void FastBodies::Add(RigidBody2D& body, const State& state, const Shape& shape, const Touching& touching,
                     bool enabled, uint32_t eventStep) {
    SceneObject& object = body.gameObject();
    Vec3 local = object.localPosition();
    Vec3 localScale = object.localScale();
    Hot h{};
    h.px = state.position.x;
    h.py = state.position.y;
    h.vx = state.velocity.x;
    h.vy = state.velocity.y;
    h.localX = local.x;
    h.localY = local.y;
    h.localScaleX = localScale.x;
    h.localScaleY = localScale.y;
    h.eventStep = eventStep;
    h.object = &object;
    h.parent = object.parent();
    h.enabled = enabled;
    hot_.push_back(h);
    cold_.push_back({shape, enabled ? touching : Touching{}, &body, state.scale});
    body.fastIndex_ = static_cast<uint32_t>(hot_.size() - 1);
    enabledCount_ += enabled ? 1 : 0;
}

void FastBodies::Remove(uint32_t index) {
    enabledCount_ -= hot_[index].enabled ? 1 : 0;
    Swap(index, static_cast<uint32_t>(hot_.size() - 1));
    hot_.pop_back();
    cold_.pop_back();
}

void FastBodies::SetEnabled(uint32_t index, bool enabled, uint32_t eventStep) {
    Hot& h = hot_[index];
    if (h.enabled == enabled) {
        return;
    }
    h.enabled = enabled;
    if (enabled) {
        ++enabledCount_;
        h.eventStep = eventStep;
        h.eventAlpha = 0;
        h.resync = true;
        cold_[index].touching.count = 0;  // a disabled body forgot its contacts
    } else {
        --enabledCount_;
    }
}

FastBodies::State FastBodies::state(uint32_t i) const {
    const Hot& h = hot_[i];
    return {{h.px, h.py}, {h.vx, h.vy}, cold_[i].scale};
}

bool FastBodies::ObjectMoved(uint32_t i, bool frameChanged) const {
    const Hot& h = hot_[i];
    const SceneObject& object = *h.object;
    Vec3 local = object.localPosition();
    return frameChanged || h.resync || object.parent() != h.parent || local.x != h.localX ||
           local.y != h.localY;
}

void FastBodies::SetVelocity(uint32_t i, Vec2 velocity, uint32_t eventStep) {
    Hot& h = hot_[i];
    h.vx = velocity.x;
    h.vy = velocity.y;
    h.eventStep = eventStep;
    h.eventAlpha = 0;
}

void FastBodies::SetShape(uint32_t i, const Shape& shape, uint32_t eventStep) {
    cold_[i].shape = shape;
    hot_[i].eventStep = eventStep;
    hot_[i].eventAlpha = 0;
}

void FastBodies::SetStatics(std::vector<StaticBox>& boxes, const std::vector<uint32_t>& gone) {
    statics_.swap(boxes);
    if (gone.empty()) {
        return;
    }
    for (Cold& c : cold_) {
        for (uint32_t id : gone) {
            c.touching.Remove(id);
        }
    }
}

void FastBodies::ScheduleAll(uint32_t eventStep) {
    for (Hot& h : hot_) {
        h.eventStep = eventStep;
        h.eventAlpha = 0;
    }
}

void FastBodies::Step(FrameCache& frames, uint32_t step, float dt, std::vector<ContactRecord>& contacts,
                      std::vector<RigidBody2D*>& rotated) {
    auto count = static_cast<uint32_t>(hot_.size());
    // Bodies come in runs under the same parent: its frame is looked up once a run.
    const SceneObject* lastParent = nullptr;
    const Frame2D* lastFrame = nullptr;
    bool lastChanged = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count && hot_[i + kPrefetchAhead].enabled) {
            const Hot& ahead = hot_[i + kPrefetchAhead];
            Prefetch(ahead.object);
            if (ahead.eventStep == step || ahead.resync) {
                __builtin_prefetch(&cold_[i + kPrefetchAhead], 1);
            }
        }
        Hot& h = hot_[i];
        if (!h.enabled) {
            continue;
        }
        SceneObject& object = *h.object;
        const SceneObject* parent = object.parent();
        if (parent != lastParent || lastFrame == nullptr) {
            lastParent = parent;
            lastFrame = &frames.Of(parent, lastChanged);
        }
        const Frame2D& frame = *lastFrame;
        bool frameChanged = lastChanged || parent != h.parent || h.resync;
        h.parent = parent;
        h.resync = false;
        Vec3 local = object.localPosition();
        if (frameChanged || local.x != h.localX || local.y != h.localY) {
            // Game code moved the object or its parent: the body goes where the object now is.
            Vec2 world = frame.Apply({local.x, local.y});
            h.px = world.x;
            h.py = world.y;
            h.localX = local.x;
            h.localY = local.y;
            h.eventStep = step;
            h.eventAlpha = 0;
        }
        Vec3 s = object.localScale();
        if (frameChanged || s.x != h.localScaleX || s.y != h.localScaleY) {
            h.localScaleX = s.x;
            h.localScaleY = s.y;
            Cold& c = cold_[i];
            Vec2 scale{frame.sx * s.x, frame.sy * s.y};
            if (scale != c.scale) {
                c.scale = scale;
                c.shape = ShapeOf(c.shape.collider, scale);
                h.eventStep = step;
                h.eventAlpha = 0;
            }
        }
        if (object.localRotation() + frame.rotation != 0) {
            rotated.push_back(cold_[i].body);
        }

        if (h.eventStep == step) {
            Advance(i, step, dt, contacts);
        } else {
            // As Box2D integrates: the step's translation first, then the sum.
            h.px += dt * h.vx;
            h.py += dt * h.vy;
        }

        Vec2 moved;
        if (frame.Unapply({h.px, h.py}, moved)) {
            object.SetLocalPosition({moved.x, moved.y, local.z});
            h.localX = moved.x;
            h.localY = moved.y;
        }
    }
}

void FastBodies::Advance(uint32_t i, uint32_t step, float dt, std::vector<ContactRecord>& contacts) {
    Hot& h = hot_[i];
    float done = 0;  // fraction of the step already moved
    float tau = h.eventAlpha;
    Event next;
    for (int pass = 0;; ++pass) {
        if (tau > done) {
            float move = (tau - done) * dt;
            h.px += move * h.vx;
            h.py += move * h.vy;
            done = tau;
        }
        Touch(i, contacts);
        next = Plan(i, step, tau, dt);
        if (next.step != step) {
            break;
        }
        if (pass + 1 == kMaxPasses || next.alpha <= tau) {
            next = {step + 1, 0};
            break;
        }
        tau = next.alpha;
    }
    float move = (1 - done) * dt;
    h.px += move * h.vx;
    h.py += move * h.vy;
    h.eventStep = next.step;
    h.eventAlpha = next.alpha;
}

void FastBodies::Touch(uint32_t i, std::vector<ContactRecord>& contacts) {
    Hot& h = hot_[i];
    const Shape& shape = cold_[i].shape;
    Touching& touching = cold_[i].touching;
    if (shape.hx <= 0) {
        touching.count = 0;
        return;
    }
    double cx = double{h.px} + shape.ox;
    double cy = double{h.py} + shape.oy;
    Vec2 before{h.vx, h.vy};
    for (const StaticBox& s : statics_) {
        bool wasTouching = touching.Contains(s.id);
        double dx = s.cx - cx;
        double dy = s.cy - cy;
        double hx = double{s.hx} + shape.hx + kSkin;
        double hy = double{s.hy} + shape.hy + kSkin;
        if (!shape.filter.Touches(s.filter) || std::abs(dx) > hx || std::abs(dy) > hy) {
            if (wasTouching) {
                touching.Remove(s.id);
            }
            continue;
        }
        // The normal is along the axis of least overlap, pointing from the static to the body.
        bool alongX = std::abs(dx) - hx > std::abs(dy) - hy;
        float nx = alongX ? (dx > 0 ? -1.0f : 1.0f) : 0.0f;
        float ny = alongX ? 0.0f : (dy > 0 ? -1.0f : 1.0f);
        if (!wasTouching) {
            touching.Add(s.id);
            ContactRecord r;
            r.a = shape.colliderId;
            r.b = s.colliderId;
            r.velocityA = before;
            r.normal = {-nx, -ny};
            // Halfway between the two faces, in the middle of the body's face clipped to the static's
            // widened by the skins (where Box2D puts its manifold points).
            if (alongX) {
                double bodyFace = cx - nx * shape.hx;
                double staticFace = s.cx + nx * s.hx;
                double lo = std::max(cy - shape.hy, s.cy - s.hy - kSkin);
                double hi = std::min(cy + shape.hy, s.cy + s.hy + kSkin);
                r.point = {static_cast<float>((bodyFace + staticFace) * 0.5),
                           static_cast<float>((lo + hi) * 0.5)};
            } else {
                double bodyFace = cy - ny * shape.hy;
                double staticFace = s.cy + ny * s.hy;
                double lo = std::max(cx - shape.hx, s.cx - s.hx - kSkin);
                double hi = std::min(cx + shape.hx, s.cx + s.hx + kSkin);
                r.point = {static_cast<float>((lo + hi) * 0.5),
                           static_cast<float>((bodyFace + staticFace) * 0.5)};
            }
            contacts.push_back(r);
        }
        // Restitution 1, friction 0: the normal component turns round, the other is kept.
        if (h.vx * nx + h.vy * ny < 0) {
            if (alongX) {
                h.vx = -h.vx;
            } else {
                h.vy = -h.vy;
            }
        }
    }
}

FastBodies::Event FastBodies::Plan(uint32_t i, uint32_t step, float tau, float dt) const {
    const Hot& h = hot_[i];
    const Shape& shape = cold_[i].shape;
    Event best;
    if (shape.hx <= 0) {
        return best;
    }
    const Touching& touching = cold_[i].touching;
    double cx = double{h.px} + shape.ox;
    double cy = double{h.py} + shape.oy;
    double vx = h.vx;
    double vy = h.vy;
    for (const StaticBox& s : statics_) {
        if (!shape.filter.Touches(s.filter) || touching.Contains(s.id)) {
            continue;
        }
        double hx = double{s.hx} + shape.hx + kSkin;
        double hy = double{s.hy} + shape.hy + kSkin;
        double enterX, leaveX, enterY, leaveY;
        if (!Slab(s.cx - cx, hx, vx, enterX, leaveX) || !Slab(s.cy - cy, hy, vy, enterY, leaveY)) {
            continue;
        }
        double enter = std::max(enterX, enterY);
        double leave = std::min(leaveX, leaveY);
        if (enter >= leave || leave <= 0) {
            continue;
        }
        Event e;
        if (enter <= 0) {
            // Inside by a rounding error without a contact: look again at the next step.
            e = {step + 1, 0};
        } else {
            double vn = std::abs(enterX > enterY ? vx : vy);
            double u = tau + enter / dt;  // steps from the start of this one
            double m = std::ceil(u) - 1;  // the skins meet during step `step + m`
            if (static_cast<double>(step) + m + 1 >= static_cast<double>(kNoEvent)) {
                continue;
            }
            // Box2D stops the body at its time of impact when the step would end it closer than the
            // target less the tolerance; otherwise the contact begins at the next step, with the
            // overlap found there.
            double endGap = kSkin - vn * dt * (m + 1 - u);
            auto at = static_cast<uint32_t>(m) + step;
            if (endGap <= kToiTarget - kToiTolerance) {
                double alpha = u - m + (kSkin - kToiTarget) / (vn * dt);
                e = {at, static_cast<float>(std::min(alpha, 1.0))};
            } else {
                e = {at + 1, 0};
            }
        }
        if (e < best) {
            best = e;
        }
    }
    return best;
}

void FastBodies::Swap(uint32_t i, uint32_t j) {
    if (i == j) {
        return;
    }
    std::swap(hot_[i], hot_[j]);
    std::swap(cold_[i], cold_[j]);
    cold_[i].body->fastIndex_ = i;
    cold_[j].body->fastIndex_ = j;
}

}  // namespace mirevo
