/*
 * Converts between system clock instants and local calendar fields using the C library's time zone
 * rules; milliseconds travel separately because std::tm has none.
 */
#include "engine/time/WallClock.h"

#include <ctime>

namespace mirevo {

LocalDateTime WallClock::ToLocal(TimePoint t) {
    auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(t);
    // Floor keeps milliseconds in 0..999 before 1970 too: -1 ms becomes second -1 plus 999 ms.
    auto secs = std::chrono::floor<std::chrono::seconds>(ms);
    std::time_t tt = std::chrono::system_clock::to_time_t(secs);
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalDateTime out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.millisecond = static_cast<int>((ms - secs).count());
    return out;
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // Negative lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    return std::chrono::system_clock::from_time_t(tt) + std::chrono::milliseconds(local.millisecond);
}

}  // namespace mirevo
