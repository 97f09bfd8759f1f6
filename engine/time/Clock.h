#pragma once

#include <cstdint>

namespace mirevo {

/// The game clock: seconds of play since start. It stands still while the application is paused, and
/// headless runs advance it by whatever delta the driver hands to each frame.
class Clock {
public:
    /// Longest frame the game accepts; a longer stall (a debugger, a slow disk) is played as this.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    static constexpr float kFixedDeltaTime = 0.02f;

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    uint64_t frameCount() const { return frames_; }

    /// Starts a frame of `seconds`; returns the delta actually used.
    double BeginFrame(double seconds) {
        delta_ = seconds < 0 ? 0 : (seconds > kMaxDeltaTime ? kMaxDeltaTime : seconds);
        time_ += delta_;
        ++frames_;
        return delta_;
    }

private:
    double time_ = 0;
    double delta_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace mirevo
