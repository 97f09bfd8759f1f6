#pragma once

#include <chrono>
#include <cstdint>

namespace mirevo {

/// A local calendar date and time, as the device shows it.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// The date and time of the world outside the game (offline time, day markers). The one place that
/// reads the system clock; tests and the headless driver set or move it instead.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint Now() const { return manual_ ? manualNow_ : std::chrono::system_clock::now() + offset_; }
    LocalDateTime LocalNow() const { return ToLocal(Now()); }

    /// From now on the clock reads `t` and moves only through Advance.
    void SetManual(TimePoint t) {
        manual_ = true;
        manualNow_ = t;
    }
    void Advance(std::chrono::duration<double> seconds) {
        auto d = std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
        if (manual_) {
            manualNow_ += d;
        } else {
            offset_ += d;
        }
    }
    bool IsManual() const { return manual_; }

    static LocalDateTime ToLocal(TimePoint t);
    /// The instant a local date-time stands for (the time zone's rules decide ambiguous hours).
    static TimePoint FromLocal(const LocalDateTime& local);

private:
    bool manual_ = false;
    TimePoint manualNow_{};
    std::chrono::system_clock::duration offset_{};
};

}  // namespace mirevo
