#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactRecord.h"

namespace mirevo {

class Collider2D;
class FrameCache;
class RigidBody2D;
class SceneObject;

/// The fast path: dynamic bodies that can touch nothing but static axis-aligned boxes. Such a body
/// flies in a straight line between contacts, so each one's next contact is found exactly, once, when
/// its course changes; a step then only moves it, unless that contact falls in the step. Contacts
/// follow Box2D's rules for polygons (each box wears a skin of b2_polygonRadius, a contact begins at
/// the step where the skins overlap or, for a deep overlap, at its time of impact within the step),
/// so both report a launch's first contact in the same step at the same point.
///
/// Bodies are kept in two contiguous arrays (what each step touches, and what only contacts do). A body
/// keeps its slot when it is disabled (pooled) and enabled again, which allocates nothing and keeps the
/// slots in the order their objects were made, close to their order in memory: a step then walks the
/// objects without scattering over the heap.
class FastBodies {
public:
    static constexpr uint32_t kNoEvent = UINT32_MAX;
    static constexpr uint32_t kMaxTouching = 4;

    /// A body's box: half extents and centre offset at world scale. No collider, or a disabled one,
    /// leaves hx = 0: the body then touches nothing.
    struct Shape {
        float hx = 0, hy = 0;
        float ox = 0, oy = 0;
        CollisionFilter filter;
        Collider2D* collider = nullptr;
        HandleId colliderId;  // kept here so recording a contact reads no component
    };
    struct StaticBox {
        float cx, cy, hx, hy;
        CollisionFilter filter;
        uint32_t id;  // the collider's stable static id
        HandleId colliderId;
    };
    /// Statics the body's skin overlaps: Box2D's touching contacts. A new contact is one that is not here.
    struct Touching {
        uint32_t ids[kMaxTouching];
        uint32_t count = 0;
        bool Contains(uint32_t id) const;
        void Add(uint32_t id);
        void Remove(uint32_t id);
    };
    struct State {
        Vec2 position;
        Vec2 velocity;
        Vec2 scale;  // the object's lossy scale
    };

    /// The shape of `collider` (none for null or a disabled one) on an object of lossy scale `scale`.
    static Shape ShapeOf(const Collider2D* collider, Vec2 scale);

    /// Adds a body, in step with its object as the object is now; its contacts are looked at in step
    /// `eventStep`.
    void Add(RigidBody2D& body, const State& state, const Shape& shape, const Touching& touching,
             bool enabled, uint32_t eventStep);
    void Remove(uint32_t index);
    /// A disabled body stops and forgets its contacts; an enabled one looks for them in `eventStep`.
    /// Disabling touches only the body's hot record: pools disable bodies by the hundred a step.
    void SetEnabled(uint32_t index, bool enabled, uint32_t eventStep);
    State state(uint32_t index) const;
    /// Game code moved the body's object (or its parent, as `frameChanged` tells) since the last step.
    bool ObjectMoved(uint32_t index, bool frameChanged) const;
    Touching touching(uint32_t index) const {
        return hot_[index].enabled ? cold_[index].touching : Touching{};
    }
    bool enabled(uint32_t index) const { return hot_[index].enabled; }
    void SetVelocity(uint32_t index, Vec2 velocity, uint32_t eventStep);
    void SetShape(uint32_t index, const Shape& shape, uint32_t eventStep);
    uint32_t enabledCount() const { return enabledCount_; }

    /// The static boxes bodies may hit. Ids in `gone` left the set: contacts with them are forgotten.
    void SetStatics(std::vector<StaticBox>& boxes, const std::vector<uint32_t>& gone);
    /// Every body looks at its contacts again in `eventStep` (the statics changed).
    void ScheduleAll(uint32_t eventStep);

    /// Step `step` of `dt` seconds, one enabled body at a time, so each object is fetched once: reads the
    /// object (teleporting a body game code moved, resizing one it rescaled), moves the body, records
    /// the contacts that begin, and writes its position back. Bodies whose object now has a rotation
    /// are added to `rotated`; they leave the fast path before the next step.
    void Step(FrameCache& frames, uint32_t step, float dt, std::vector<ContactRecord>& contacts,
              std::vector<RigidBody2D*>& rotated);

private:
    struct Event {
        uint32_t step = kNoEvent;
        float alpha = 0;  // fraction of the step at which it happens
        bool operator<(const Event& o) const { return step != o.step ? step < o.step : alpha < o.alpha; }
    };

    void Swap(uint32_t i, uint32_t j);
    void Advance(uint32_t i, uint32_t step, float dt, std::vector<ContactRecord>& contacts);
    /// Begins contacts with the statics the body overlaps now, ends those it left, and bounces off those
    /// it moves into.
    void Touch(uint32_t i, std::vector<ContactRecord>& contacts);
    /// The body's next contact from fraction `tau` of step `step` on, with its current velocity.
    Event Plan(uint32_t i, uint32_t step, float tau, float dt) const;

    // What every step reads and writes, in the order it does; the rest only matters at contacts. The
    // object's local position and scale as last read or written, under the parent it had then, tell
    // whether game code moved it without a transform to compute.
    struct Hot {
        float px, py, vx, vy;
        float localX, localY;
        float localScaleX, localScaleY;
        uint32_t eventStep;
        float eventAlpha;
        SceneObject* object;
        const SceneObject* parent;
        bool enabled;
        bool resync;  // read the object afresh at the next step (it was added or enabled again)
    };
    struct Cold {
        Shape shape;
        Touching touching;
        RigidBody2D* body;
        Vec2 scale;  // the object's lossy scale
    };
    std::vector<Hot> hot_;
    std::vector<Cold> cold_;
    uint32_t enabledCount_ = 0;
    std::vector<StaticBox> statics_;
};

}  // namespace mirevo
