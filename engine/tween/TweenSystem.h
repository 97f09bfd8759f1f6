#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace mirevo {

class HandleRegistry;

/// Steps every tween on the game clock in the tweens stage of the frame. A tween created during a frame
/// counts its time from the clock at that moment, so a frame's delta is never counted before it began.
///
/// Running tweens are packed in one array of what a frame reads and writes, walked front to back with
/// their targets fetched a few tweens ahead: a board keeps thousands of floating texts shrinking at
/// once, each on an object of its own somewhere on the heap.
class TweenSystem : public EngineSystem {
public:
    enum class Property { Scale, Position, Color };

    TweenSystem();
    ~TweenSystem() override;

    void OnTweens(Engine& engine, float deltaSeconds) override;

    Tween Start(Engine& engine, Property property, SceneObject* object, Renderer* renderer, Vec3 toVector,
                Color toColor, float seconds);
    size_t activeCount() const { return active_; }

private:
    friend class Tween;

    static constexpr uint32_t kNoSlot = UINT32_MAX;

    /// A running tween, as each frame uses it.
    struct Live {
        double startsAt = 0;  // clock time: creation plus delay
        float duration = 0;
        Ease ease = Ease::OutQuad;
        Property property = Property::Scale;
        bool started = false;
        uint32_t slot = kNoSlot;  // none once finished from outside the frame's walk, which drops it
        SceneObject* object = nullptr;
        Renderer* renderer = nullptr;
        HandleId targetId;  // the target lives while this still resolves to it
        Vec3 fromVector;
        Vec3 toVector;
    };
    /// What a handle reaches; kept apart so the frame's walk does not carry it.
    struct Slot {
        uint32_t generation = 0;
        bool alive = false;
        uint32_t live = 0;  // its tween's place in live_
        double createdAt = 0;
        Color fromColor;
        Color toColor;
        std::function<void()> onComplete;
    };

    // What Tween's calls do.
    Slot* Resolve(const Tween& handle);
    void SetDelay(Slot& slot, float seconds);
    void SetEase(Slot& slot, Ease ease);
    void Kill(Slot& slot, bool complete);

    bool TargetAlive(const Live& tween) const;
    void Capture(Live& tween);
    void Apply(Live& tween, float eased);
    /// Frees the tween's slot and returns its completion, which the caller runs last: it may start
    /// tweens that reuse the slot.
    std::function<void()> Release(Live& tween);
    /// Takes the tween at `index` out of live_; the last one takes its place.
    void Drop(size_t index);

    const HandleRegistry* handles_ = nullptr;
    std::vector<Live> live_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t active_ = 0;
};

}  // namespace mirevo
