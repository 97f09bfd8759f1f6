#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// tweeny uses the fixed-width integer types without including their header.
#include <tweeny/tweeny.h>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace mirevo {

/// Steps every tween on the game clock in the tweens stage of the frame. A tween created during a frame
/// counts its time from the clock at that moment, so a frame's delta is never counted before it began.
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

    struct Slot {
        uint32_t generation = 0;
        bool alive = false;
        bool started = false;
        uint64_t bornInStep = 0;
        Property property = Property::Scale;
        Handle<SceneObject> object;
        Handle<Renderer> renderer;
        Vec3 fromVector;
        Vec3 toVector;
        Color fromColor;
        Color toColor;
        double createdAt = 0;
        float delay = 0;
        float duration = 0;
        std::function<void()> onComplete;
        // Eased progress 0..1; built once per slot and reused, so a reused slot allocates nothing.
        tweeny::tween<float> progress;
    };

    static void SetEasing(tweeny::tween<float>& progress, Ease ease);
    Slot* Resolve(const Tween& handle);
    bool TargetAlive(const Slot& slot) const;
    void Capture(Slot& slot);
    void Apply(Slot& slot, float eased);
    /// Frees the slot, then runs its completion: the callback may start tweens that reuse it.
    void Finish(uint32_t index, bool callComplete);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t active_ = 0;
    uint64_t step_ = 0;
};

}  // namespace mirevo
