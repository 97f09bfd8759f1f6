/*
 * Keeps delayed calls in one list and runs the due ones as a batch. Cancelling only marks an
 * entry; RunDue erases the marked ones once its batch is through.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace mirevo {

void Scheduler::Schedule(HandleId owner, std::string name, double dueTime, std::function<void()> fn) {
    entries_.push_back({owner, std::move(name), dueTime, nextOrder_++, std::move(fn)});
}

void Scheduler::Cancel(HandleId owner) {
    for (auto& e : entries_) {
        if (e.owner == owner) {
            e.cancelled = true;
        }
    }
}

void Scheduler::Cancel(HandleId owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name) {
            e.cancelled = true;
        }
    }
}

bool Scheduler::IsScheduled(HandleId owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; });
}

void Scheduler::RunDue(double now, const std::function<bool(HandleId)>& isLive) {
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& e : entries_) {
        if (!e.cancelled && e.dueTime <= now) {
            // Order numbers identify the entries, as a call may schedule more and make the vector
            // reallocate. Pairs sort by time first: (1.0, 7) runs before (2.0, 3).
            due.emplace_back(e.dueTime, e.order);
        }
    }
    std::sort(due.begin(), due.end());
    // Entries stay in place while the batch runs, so a call can still cancel one due after it.
    for (const auto& [dueTime, order] : due) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.order == order; });
        if (it == entries_.end() || it->cancelled) {
            continue;
        }
        // Marked before the call, so IsScheduled already reads false inside it; an entry whose
        // owner is gone is dropped the same way.
        it->cancelled = true;
        if (!isLive(it->owner)) {
            continue;
        }
        // Moved out because the call may grow entries_, which would destroy the function while it
        // runs.
        auto fn = std::move(it->fn);
        fn();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace mirevo
