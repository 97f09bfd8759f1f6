#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace mirevo {

/// A press, drag or release of the mouse or of one finger, in output pixels.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    static constexpr int64_t kMouse = -1;

    Type type = Type::Down;
    /// kMouse for the mouse; a finger's id for as long as it touches.
    int64_t pointerId = kMouse;
    /// Origin bottom-left, y up: what the world camera converts.
    Vec2 position;
    /// Origin top-left, y down: what a UI laid out from the top reads.
    Vec2 topLeftPosition;
    /// For Move: whether the button is held or the finger down.
    bool pressed = false;
};

/// The pointer events of the current frame, oldest first. The platform stage fills it; the pointer
/// stage's consumers take events in order. What nobody took is dropped when the next frame's events come.
class PointerQueue {
public:
    void Push(const PointerEvent& event) { events_.push_back(event); }
    /// The oldest event not yet taken; false when there is none.
    bool Pop(PointerEvent& out) {
        if (next_ >= events_.size()) {
            return false;
        }
        out = events_[next_++];
        return true;
    }
    size_t size() const { return events_.size() - next_; }
    bool empty() const { return size() == 0; }
    void Clear() {
        events_.clear();
        next_ = 0;
    }

private:
    std::vector<PointerEvent> events_;
    size_t next_ = 0;
};

}  // namespace mirevo
