#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace mirevo {
class Engine;
}

/// One arming of a timer. Copies are cheap; a handle whose call already ran or was cancelled (or an
/// empty one) is simply no longer pending, so holders never need to check before cancelling.
class TimerHandle {
public:
    TimerHandle() = default;
    bool operator==(const TimerHandle&) const = default;

private:
    friend class TimerScheduler;
    TimerHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live generation
};

/// Calls after a delay of game time, each cancellable by its handle. Due calls run on the main thread
/// at the end of the frame, in order of due time, then of scheduling. Once the pools have grown to the
/// largest number of timers pending at once, arming and running a timer allocate nothing (for a call
/// small enough for std::function's inline storage, such as a lambda holding a pointer or a handle).
///
/// Added to the engine as a system, it ticks once a frame on the game clock, so it stands still while the
/// game is paused. It must outlive everything that schedules on it (the engine destroys its scenes
/// before its systems).
class TimerScheduler : public mirevo::EngineSystem {
public:
    /// A chain of calls that arm each other with no delay runs within one tick up to this depth, so
    /// nested zero-delay starts lose no frame; deeper links (a call that re-arms itself at once) wait
    /// for the next tick instead of hanging the frame.
    static constexpr uint32_t kMaxChainDepth = 64;

    explicit TimerScheduler(mirevo::Engine& engine);

    mirevo::Engine& engine() const { return *engine_; }

    /// Calls `fn` once, `seconds` of game time from now. With 0 or less it runs at the next tick: later in
    /// the same frame when armed before the frame ends, even from inside another timer's call.
    TimerHandle Schedule(double seconds, std::function<void()> fn);
    /// Drops the pending call of `handle`; returns whether there was one. Safe on a handle that ran, was
    /// cancelled, or is empty, and from inside any call, including the handle's own.
    bool Cancel(TimerHandle handle);
    bool IsPending(TimerHandle handle) const;
    size_t pendingCount() const { return pending_; }

    /// Runs every call due by the game clock. A call may schedule and cancel others; a Tick() from inside
    /// a call does nothing.
    void Tick();

    /// Ticking after the tweens stage means a tween that completes this frame and arms the next act
    /// with no delay has that act start at the same clock time, so chained durations add up exactly.
    void OnEndOfFrame(mirevo::Engine&) override { Tick(); }

private:
    struct Slot {
        std::function<void()> fn;
        uint32_t generation = 1;
        uint32_t depth = 0;  // links of same-tick arming behind this call; 0 outside a tick
        bool pending = false;
    };
    struct Entry {
        double due;
        uint64_t order;
        uint32_t index;
        uint32_t generation;
    };
    /// Heap order: the entry due first (then armed first) on top.
    static bool Later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    bool Live(const Entry& e) const {
        const Slot& s = slots_[e.index];
        return s.pending && s.generation == e.generation;
    }
    void FreeSlot(uint32_t index);
    void DropStaleEntries();

    mirevo::Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    // Cancelled entries stay in the heap until they surface or until they outnumber the live ones.
    std::vector<Entry> heap_;
    std::vector<Entry> deferred_;
    size_t pending_ = 0;
    uint64_t nextOrder_ = 0;
    double tickNow_ = 0;
    uint32_t armDepth_ = 0;
    bool ticking_ = false;
};
