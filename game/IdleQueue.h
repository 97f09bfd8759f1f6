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
    // the next ones are fetched, a link of the chain (registry slot, component, object) each.
    void FetchAhead() const {
        if (head_ + 2 < items_.size()) {
            items_[head_ + 2].Prefetch();
        }
        if (head_ + 1 < items_.size()) {
            __builtin_prefetch(items_[head_ + 1].Get());
        }
        if (head_ < items_.size()) {
            if (const T* next = items_[head_].Get()) {
                next->gameObject().Prefetch();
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
