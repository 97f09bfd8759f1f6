#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace mirevo {

class Component;
class SceneObject;

/// Identifies a live engine object. A slot's generation changes when its object goes away, so an old
/// id stops resolving instead of dangling.
struct HandleId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

/// The per-engine table behind every handle.
class HandleRegistry {
public:
    HandleId Register(void* target);
    void Unregister(HandleId id);
    void* Resolve(HandleId id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    /// Starts fetching what Resolve(id) reads: loops over many handles call it a few items ahead.
    void Prefetch(HandleId id) const {
        if (id.index < slots_.size()) {
            __builtin_prefetch(&slots_[id.index]);
        }
    }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// A checked reference to a scene object or component: reads as none once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit so fields can be assigned from pointers
        if (target != nullptr) {
            registry_ = target->Registry();
            id_ = target->Id();
        }
    }

    T* Get() const {
        if (registry_ == nullptr) {
            return nullptr;
        }
        void* raw = registry_->Resolve(id_);
        if (raw == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(raw));
        } else {
            return static_cast<T*>(static_cast<SceneObject*>(raw));
        }
    }
    /// Starts fetching the registry slot Get reads.
    void Prefetch() const {
        if (registry_ != nullptr) {
            registry_->Prefetch(id_);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return registry_ == o.registry_ && id_ == o.id_; }
    void Reset() { *this = Handle(); }

private:
    const HandleRegistry* registry_ = nullptr;
    HandleId id_;
};

}  // namespace mirevo
