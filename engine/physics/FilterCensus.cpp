/*
 * Keeps one tally per distinct filter and answers from those tallies alone, so the cost follows
 * the number of filters, not of colliders. Add and Remove raise a flag when an answer could
 * differ, and TakeChanged hands that flag over once and clears it.
 */
#include "engine/physics/FilterCensus.h"

#include <algorithm>

namespace mirevo {

namespace {

// Answers only change when a count crosses 0, 1 or 2: a body's own collider is one of the count.
uint32_t Clipped(uint32_t n) {
    return std::min<uint32_t>(n, 2);
}

}  // namespace

FilterCensus::Entry& FilterCensus::Find(CollisionFilter filter) {
    for (Entry& e : entries_) {
        if (e.filter == filter) {
            return e;
        }
    }
    entries_.push_back({filter});
    return entries_.back();
}

void FilterCensus::Add(Kind kind, CollisionFilter filter) {
    Entry& e = Find(filter);
    uint32_t& n = kind == Kind::Moving ? e.moving : e.odd;
    changed_ |= Clipped(n) != Clipped(n + 1);
    ++n;
}

void FilterCensus::Remove(Kind kind, CollisionFilter filter) {
    Entry& e = Find(filter);
    uint32_t& n = kind == Kind::Moving ? e.moving : e.odd;
    if (n == 0) {
        return;
    }
    changed_ |= Clipped(n) != Clipped(n - 1);
    --n;
}

bool FilterCensus::TakeChanged() {
    bool changed = changed_;
    changed_ = false;
    return changed;
}

bool FilterCensus::TouchesOnlyPlainStatics(CollisionFilter filter) const {
    for (const Entry& e : entries_) {
        if (!filter.Touches(e.filter)) {
            continue;
        }
        // With moving = 1 under the body's own filter, others is 0 and the body passes; with
        // moving = 2 it is 1 and the body is refused.
        uint32_t others = e.moving - (e.filter == filter ? std::min<uint32_t>(e.moving, 1) : 0);
        if (others > 0 || e.odd > 0) {
            return false;
        }
    }
    return true;
}

}  // namespace mirevo
