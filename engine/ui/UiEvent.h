#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mirevo {

/// Listeners of a widget's event (a click, a changed value). A listener may add listeners or remove all
/// of them while the event runs: added ones wait for the next Invoke, and removed ones are kept alive
/// until the running Invoke is over.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    void AddListener(Listener listener) {
        if (listener) {
            listeners_.push_back(std::make_unique<Listener>(std::move(listener)));
        }
    }
    void RemoveAllListeners() {
        ++clears_;
        if (depth_ > 0) {
            for (auto& l : listeners_) {
                retired_.push_back(std::move(l));
            }
        }
        listeners_.clear();
    }
    size_t listenerCount() const { return listeners_.size(); }

    /// Calls the listeners there were when it began, in the order they were added.
    void Invoke(Args... args) {
        ++depth_;
        size_t count = listeners_.size();
        uint32_t clears = clears_;
        for (size_t i = 0; i < count && clears == clears_; ++i) {
            Listener* listener = listeners_[i].get();
            (*listener)(args...);
        }
        if (--depth_ == 0) {
            retired_.clear();
        }
    }

private:
    // Each listener on the heap, so growing the list never moves one that is running.
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<std::unique_ptr<Listener>> retired_;
    int depth_ = 0;
    uint32_t clears_ = 0;
};

}  // namespace mirevo
