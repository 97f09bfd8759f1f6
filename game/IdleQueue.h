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
    // the next ones are fetched, one link of the chain (registry slot, component, object, its list of
    // components, the components) per object, the object further ahead the earlier its link.
    void FetchAhead() const {
        constexpr size_t kLinks = 5;
        for (size_t ahead = 0; ahead < kLinks && head_ + ahead < items_.size(); ++ahead) {
            const mirevo::Handle<T>& item = items_[head_ + ahead];
            size_t link = kLinks - 1 - ahead;  // 4 for the farthest, 0 for the next one
            if (link == 4) {
                item.Prefetch();
            } else if (const T* next = item.Get()) {
                if (link == 3) {
                    __builtin_prefetch(next);
                } else {
                    next->gameObject().Prefetch(2 - static_cast<int>(link));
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
