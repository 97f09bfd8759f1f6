/*
 * Animates scale, position or colour towards an end value on the engine's clock. Each tween is a
 * packed record for the frame walk plus a slot for the handle, and the two refer to each other by
 * index. OnTweens drops tweens whose target is gone, captures the start value at the first step
 * after the delay, and applies eased values until the end. A slot is freed before its callback
 * runs, so the callback can start or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace mirevo {

namespace {

// A tween due within this of its end is complete, so summed frame deltas never leave one a hair short.
constexpr double kEndSlack = 1e-6;
// How many tweens ahead the walk starts fetching targets.
constexpr size_t kPrefetchAhead = 16;

}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Start(Engine& engine, Property property, SceneObject* object, Renderer* renderer,
                         Vec3 toVector, Color toColor, float seconds) {
    handles_ = &engine.handles();
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The generation is left as Release raised it, so handles from the slot's earlier use stay
    // invalid.
    slot.alive = true;
    // Read before the record is appended below, so it is the place the new record gets.
    slot.live = static_cast<uint32_t>(live_.size());
    slot.createdAt = engine.clock().timeAsDouble();
    slot.toColor = toColor;
    slot.onComplete = nullptr;
    Live& tween = live_.emplace_back();
    tween.startsAt = slot.createdAt;
    // A negative duration becomes zero; such a tween jumps to its end at the first step once its
    // start is reached.
    tween.duration = std::max(0.0f, seconds);
    tween.property = property;
    tween.slot = index;
    tween.object = object;
    tween.renderer = renderer;
    // The id must belong to the same thing TargetAlive compares: the renderer for colour, the
    // object otherwise.
    tween.targetId = property == Property::Color ? renderer->Id() : object->Id();
    tween.toVector = toVector;
    ++active_;
    return Tween(this, index, slot.generation);
}

// Gives null for another system's handle, an index out of range or a reused slot: a handle of
// generation 3 stops resolving once Release has raised the slot to 4.
TweenSystem::Slot* TweenSystem::Resolve(const Tween& handle) {
    if (handle.system_ != this || handle.index_ >= slots_.size()) {
        return nullptr;
    }
    Slot& slot = slots_[handle.index_];
    return slot.alive && slot.generation == handle.generation_ ? &slot : nullptr;
}

// Counts from creation, not from this call, so a second delay replaces the first: created at 10
// with a delay of 2, the tween starts at 12.
void TweenSystem::SetDelay(Slot& slot, float seconds) {
    live_[slot.live].startsAt = slot.createdAt + std::max(0.0f, seconds);
}

void TweenSystem::SetEase(Slot& slot, Ease ease) {
    live_[slot.live].ease = ease;
}

// With `complete` set and the target alive, the tween jumps to its end value and its callback
// runs; otherwise it stops where it is, silently.
void TweenSystem::Kill(Slot& slot, bool complete) {
    Live& tween = live_[slot.live];
    bool finish = complete && TargetAlive(tween);
    if (finish) {
        // A tween killed during its delay has no start value yet, and Apply computes from one.
        if (!tween.started) {
            Capture(tween);
        }
        Apply(tween, 1.0f);
    }
    // The walk may be under way (a completion killing another tween): the tween stays where it is,
    // without a slot, until the walk reaches it.
    std::function<void()> callback = Release(tween);
    if (finish && callback) {
        callback();
    }
}

// The stored pointers are only compared, not followed. The cast to Component matters because a
// base part can have another address than the whole object.
bool TweenSystem::TargetAlive(const Live& tween) const {
    void* raw = handles_ != nullptr ? handles_->Resolve(tween.targetId) : nullptr;
    return tween.property == Property::Color ? raw == static_cast<Component*>(tween.renderer)
                                             : raw == tween.object;
}

// Runs at the first step rather than in Start, so changes made to the target during the delay are
// kept as the starting point. Colour goes into the slot, which must still be held.
void TweenSystem::Capture(Live& tween) {
    tween.started = true;
    switch (tween.property) {
        case Property::Scale:
            tween.fromVector = tween.object->localScale();
            break;
        case Property::Position:
            tween.fromVector = tween.object->localPosition();
            break;
        case Property::Color:
            slots_[tween.slot].fromColor = tween.renderer->color;
            break;
    }
}

// Moves by a share of the distance: from 2 to 6 at 0.25 gives 3. Colour reads the slot, so this
// must come before Release.
void TweenSystem::Apply(Live& tween, float eased) {
    switch (tween.property) {
        case Property::Scale:
            tween.object->SetLocalScale(tween.fromVector + (tween.toVector - tween.fromVector) * eased);
            break;
        case Property::Position:
            tween.object->SetLocalPosition(tween.fromVector + (tween.toVector - tween.fromVector) * eased);
            break;
        case Property::Color: {
            const Slot& slot = slots_[tween.slot];
            tween.renderer->color = Color::Lerp(slot.fromColor, slot.toColor, eased);
            break;
        }
    }
}

std::function<void()> TweenSystem::Release(Live& tween) {
    Slot& slot = slots_[tween.slot];
    std::function<void()> callback = std::move(slot.onComplete);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    slot.onComplete = nullptr;
    slot.alive = false;
    ++slot.generation;
    free_.push_back(tween.slot);
    tween.slot = kNoSlot;
    --active_;
    return callback;
}

// When the removed tween was itself the last, nothing moved and no slot needs correcting.
// Otherwise the moved tween's slot must learn its new place, unless it was killed and has none.
void TweenSystem::Drop(size_t index) {
    live_[index] = live_.back();
    live_.pop_back();
    if (index < live_.size() && live_[index].slot != kNoSlot) {
        slots_[live_[index].slot].live = static_cast<uint32_t>(index);
    }
}

void TweenSystem::OnTweens(Engine& engine, float) {
    handles_ = &engine.handles();
    double now = engine.clock().timeAsDouble();
    // Index loop: a completion may start tweens, which join the end and are stepped in this walk too.
    // A finished tween's place is taken by the last one, which is then stepped in turn.
    for (size_t i = 0; i < live_.size();) {
        if (i + kPrefetchAhead < live_.size()) {
            const Live& ahead = live_[i + kPrefetchAhead];
            handles_->Prefetch(ahead.targetId);
            __builtin_prefetch(ahead.property == Property::Color ? static_cast<const void*>(ahead.renderer)
                                                                 : static_cast<const void*>(ahead.object),
                               1);
        }
        Live& tween = live_[i];
        if (tween.slot == kNoSlot) {
            // The index stays put, because another tween may now occupy this place.
            Drop(i);
            continue;
        }
        if (!TargetAlive(tween)) {
            // The returned callback is discarded: a tween that loses its target ends without
            // completing.
            Release(tween);
            Drop(i);
            continue;
        }
        double t = now - tween.startsAt;
        if (t < 0) {
            ++i;
            continue;
        }
        if (!tween.started) {
            Capture(tween);
        }
        if (t >= tween.duration - kEndSlack) {
            Apply(tween, 1.0f);
            std::function<void()> callback = Release(tween);
            Drop(i);
            // Called after Drop because it may start tweens, which can reallocate live_ and leave
            // `tween` dangling.
            if (callback) {
                callback();
            }
            continue;
        }
        // The duration is above zero here, since a zero one has finished above. At 0.2 s of 0.5 s
        // the progress before easing is 0.4.
        Apply(tween, EaseProgress(tween.ease, static_cast<float>(t / tween.duration)));
        ++i;
    }
}

}  // namespace mirevo
