#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace mirevo {

/// Delayed, named invocations owned by components. Due calls run in order of due time, then of
/// scheduling; a call scheduled while others run waits for the next frame even when already due.
class Scheduler {
public:
    void Schedule(HandleId owner, std::string name, double dueTime, std::function<void()> fn);
    void Cancel(HandleId owner);
    void Cancel(HandleId owner, std::string_view name);
    bool IsScheduled(HandleId owner, std::string_view name) const;
    /// Runs every call due at `now`. `isLive` tells whether an owner still exists.
    void RunDue(double now, const std::function<bool(HandleId)>& isLive);
    size_t PendingCount() const { return entries_.size(); }

private:
    struct Entry {
        HandleId owner;
        std::string name;
        double dueTime;
        uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace mirevo
