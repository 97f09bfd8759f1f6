/*
 * Hands out ids for live objects and reuses freed slots, the last one freed first.
 */
#include "engine/core/Handle.h"

namespace mirevo {

HandleId HandleRegistry::Register(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
}

void HandleRegistry::Unregister(HandleId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.target = nullptr;
    // An id {3, 0} stops matching once slot 3 moves to generation 1, even after another object
    // takes the slot.
    ++slot.generation;
    free_.push_back(id.index);
}

}  // namespace mirevo
