#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/CollisionFilter.h"

namespace mirevo {

/// Counts, per filter, the colliders that decide whether a body may take the fast path: those of moving
/// (dynamic or kinematic) bodies, and static ones the fast path cannot handle (triggers, rotated boxes).
/// A handful of distinct filters stand for thousands of colliders, so a body is judged in a few steps.
class FilterCensus {
public:
    enum class Kind : uint8_t { Moving, OddStatic };

    void Add(Kind kind, CollisionFilter filter);
    void Remove(Kind kind, CollisionFilter filter);
    /// Whether an answer of TouchesOnlyPlainStatics may have changed since the last call.
    bool TakeChanged();
    /// For a body whose one collider (counted as Moving) has `filter`: true when that filter can touch
    /// no moving collider but its own and no odd static.
    bool TouchesOnlyPlainStatics(CollisionFilter filter) const;

private:
    struct Entry {
        CollisionFilter filter;
        uint32_t moving = 0;
        uint32_t odd = 0;
    };
    Entry& Find(CollisionFilter filter);

    std::vector<Entry> entries_;
    bool changed_ = false;
};

}  // namespace mirevo
