#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"

/// The idle objects of a pool, oldest first. Taking and returning objects allocates nothing once the
/// queue has grown to the largest number ever idle at once.
template <class T>
class IdleQueue {
public:
    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }
    void push_back(T* item) { items_.push_back(mirevo::Handle<T>(item)); }
    /// The oldest idle object that still exists, or none.
    T* pop_front() {
        while (head_ < items_.size()) {
            T* item = items_[head_++].Get();
            FetchAhead();
            Compact();
            if (item != nullptr) {
                return item;
            }
        }
        return nullptr;
    }

private:
    // Takes come in bursts (one a payout, a tap's worth at once): while the caller sets up this object,
    // the next ones are fetched. Each is a chain (registry slot, component, object, its list of
    // components, the components) and a link can be fetched only once the one before has arrived, so
    // each take fetches one link of each of the next five objects: the farther the object, the earlier
    // its link.
    void FetchAhead() const {
        auto at = [this](size_t ahead) {
            return head_ + ahead < items_.size() ? &items_[head_ + ahead] : nullptr;
        };
        if (const mirevo::Handle<T>* far = at(4)) {
            far->Prefetch();
        }
        if (const mirevo::Handle<T>* h = at(3)) {
            __builtin_prefetch(h->Get());
        }
        for (int link = 0; link < 3; ++link) {
            if (const mirevo::Handle<T>* h = at(2 - static_cast<size_t>(link))) {
                if (const T* next = h->Get()) {
                    next->gameObject().Prefetch(link);
                }
            }
        }
    }
    void Compact() {
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ >= 256 && head_ * 2 >= items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

    std::vector<mirevo::Handle<T>> items_;
    size_t head_ = 0;
};
