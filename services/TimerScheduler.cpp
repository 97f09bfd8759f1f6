#include "services/TimerScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace {

// A call due within this of the clock is due, so summed frame deltas never leave one a hair short.
constexpr double kDueSlack = 1e-6;
// Cancelled entries are swept out of the heap once there are at least this many entries in all and
// the cancelled ones outnumber the live ones; sweeping earlier would cost more than it frees.
constexpr size_t kSweepMinimum = 64;

}  // namespace

TimerScheduler::TimerScheduler(mirevo::Engine& engine) : engine_(&engine) {}

TimerHandle TimerScheduler::Schedule(double seconds, std::function<void()> fn) {
    if (!fn) {
        engine_->log().Error("TimerScheduler: a timer without a call was refused");
        return {};
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const double due = engine_->clock().timeAsDouble() + std::max(0.0, seconds);
    Slot& slot = slots_[index];
    slot.fn = std::move(fn);
    // Only a call that will run within the current tick extends the chain being run.
    slot.depth = ticking_ && due <= tickNow_ ? armDepth_ : 0;
    slot.pending = true;
    ++pending_;
    heap_.push_back({due, nextOrder_++, index, slot.generation});
    std::push_heap(heap_.begin(), heap_.end(), Later);
    return {index, slot.generation};
}

bool TimerScheduler::IsPending(TimerHandle handle) const {
    if (handle.generation_ == 0 || handle.index_ >= slots_.size()) {
        return false;
    }
    const Slot& slot = slots_[handle.index_];
    return slot.pending && slot.generation == handle.generation_;
}

bool TimerScheduler::Cancel(TimerHandle handle) {
    if (!IsPending(handle)) {
        return false;
    }
    // The call's captures die after the bookkeeping, so a destructor among them may use the scheduler.
    std::function<void()> dropped = std::move(slots_[handle.index_].fn);
    FreeSlot(handle.index_);
    DropStaleEntries();
    return true;
}

void TimerScheduler::FreeSlot(uint32_t index) {
    Slot& slot = slots_[index];
    slot.fn = nullptr;
    slot.pending = false;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    free_.push_back(index);
    --pending_;
}

void TimerScheduler::DropStaleEntries() {
    if (heap_.size() < kSweepMinimum || heap_.size() <= 2 * pending_) {
        return;
    }
    std::erase_if(heap_, [this](const Entry& e) { return !Live(e); });
    std::make_heap(heap_.begin(), heap_.end(), Later);
}

void TimerScheduler::Tick() {
    if (ticking_) {
        return;
    }
    ticking_ = true;
    tickNow_ = engine_->clock().timeAsDouble() + kDueSlack;
    // Entries are popped one at a time and the top re-read after every call, since a call may arm,
    // cancel or sweep.
    while (!heap_.empty() && heap_.front().due <= tickNow_) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        const Entry entry = heap_.back();
        heap_.pop_back();
        if (!Live(entry)) {
            continue;
        }
        Slot& slot = slots_[entry.index];
        if (slot.depth > kMaxChainDepth) {
            slot.depth = 0;
            deferred_.push_back(entry);
            continue;
        }
        // Freed before the call runs: the call may arm timers that reuse the slot, and cancelling its
        // own handle from inside is a harmless no-op.
        std::function<void()> fn = std::move(slot.fn);
        armDepth_ = slot.depth + 1;
        FreeSlot(entry.index);
        fn();
    }
    armDepth_ = 0;
    for (const Entry& entry : deferred_) {
        if (Live(entry)) {
            heap_.push_back(entry);
            std::push_heap(heap_.begin(), heap_.end(), Later);
        }
    }
    deferred_.clear();
    ticking_ = false;
}
