// The date and time members of Util: time texts, calendar conversions and the stored day markers.
#include "services/Util.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>

#include "engine/prefs/PreferenceStore.h"

namespace {

// Takes all three parts from one clock reading, so they belong to the same day. Year, month, day
// is also the order in which tuples compare chronologically.
std::tuple<int, int, int> Today(mirevo::Engine& engine) {
    mirevo::LocalDateTime now = engine.wallClock().LocalNow();
    return {now.year, now.month, now.day};
}

}  // namespace

std::string Util::NumFormatting(int64_t num) {
    // Unsigned, so the most negative value keeps its digits.
    uint64_t magnitude = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    // The sign is kept apart from the padding, so -5 becomes "-05".
    std::string text = num < 0 ? "-" : "";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

std::string Util::GetStringByTime(int64_t sec) {
    // 3725 seconds leave 125 past the hour, so 2 minutes and 5 seconds: "01:02:05". Below an hour
    // the hour part is dropped, and 59 gives "00:59".
    std::string ms = NumFormatting(sec % 3600 / 60) + ":" + NumFormatting(sec % 60);
    return sec < 3600 ? ms : NumFormatting(sec / 3600) + ":" + ms;
}

std::string Util::GetStringByTimeCN(int64_t sec) {
    std::string ms = std::to_string(sec % 3600 / 60) + "分 " + std::to_string(sec % 60) + "秒";
    return sec < 3600 ? ms : std::to_string(sec / 3600) + "小时 " + ms;
}

std::string Util::GetStringByTimeEN(int64_t sec) {
    // Same split without zero padding: 3725 gives "1h 2m 5s" and 125 gives "2m 5s".
    std::string ms = std::to_string(sec % 3600 / 60) + "m " + std::to_string(sec % 60) + "s";
    return sec < 3600 ? ms : std::to_string(sec / 3600) + "h " + ms;
}

int64_t Util::DateTime2SecondTime(const mirevo::LocalDateTime& dt) {
    using namespace std::chrono;
    sys_days date =
        year{dt.year} / month{static_cast<unsigned>(dt.month)} / day{static_cast<unsigned>(dt.day)};
    // 1 January of year 1 is day 0, so 2 January of that year at 01:00:00 comes to 86400 + 3600 =
    // 90000. The fields are counted as they stand, with no time zone applied.
    int64_t days = (date - sys_days{year{1} / January / 1}).count();
    return days * 86400 + int64_t{dt.hour} * 3600 + int64_t{dt.minute} * 60 + dt.second;
}

int64_t Util::DateTime2Mesc(const mirevo::LocalDateTime& date) {
    return DateTime2Mesc(mirevo::WallClock::FromLocal(date));
}

int64_t Util::DateTime2Mesc(mirevo::WallClock::TimePoint date) {
    // Rounds to the nearest millisecond instead of cutting off; an exact half goes to the even
    // one, so 2.5 ms becomes 2.
    return std::chrono::round<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

mirevo::LocalDateTime Util::Msec2DateTime(int64_t t) {
    // The clock counts nanoseconds in 64 bits: keep t inside the years it can hold.
    constexpr int64_t kLimit = 9'000'000'000'000'000;
    std::chrono::milliseconds ms(std::clamp(t, -kLimit, kLimit));
    return mirevo::WallClock::ToLocal(mirevo::WallClock::TimePoint(ms));
}

std::string Util::GetTodayTimeStr(mirevo::Engine& engine) {
    auto [y, m, d] = Today(engine);
    return std::to_string(y) + std::to_string(m) + std::to_string(d);
}

bool Util::DateTimeLimit(mirevo::Engine& engine, int year, int month, int day) {
    // Tuples compare year first, then month, then day: 1 April is past a limit of 15 March
    // although its day is smaller. The limit day itself already returns true.
    return Today(engine) >= std::tuple{year, month, day};
}

bool Util::IsTodayFirstEnterGame(mirevo::Engine& engine) {
    mirevo::PreferenceStore& prefs = engine.prefs();
    auto today = Today(engine);
    // Missing entries read as 0, which matches no calendar date, so a first run counts as a new
    // day.
    auto stored = std::tuple{prefs.GetInt("lastEnterYear", 0), prefs.GetInt("lastEnterMonth", 0),
                             prefs.GetInt("lastEnterDay", 0)};
    if (stored == today) {
        return false;
    }
    // Asking uses up the answer: the next call on the same day returns false, so a caller that
    // needs it twice must keep it. A clock set back to another day counts as new too.
    prefs.SetInt("lastEnterYear", std::get<0>(today));
    prefs.SetInt("lastEnterMonth", std::get<1>(today));
    prefs.SetInt("lastEnterDay", std::get<2>(today));
    return true;
}

bool Util::IsFirstEnterGame(mirevo::Engine& engine) {
    // The first call stores the marker itself, so later calls return false for as long as the
    // preference is kept.
    int entered = engine.prefs().GetInt("IsFirstEnterGame", 0);
    if (entered > 0) {
        return false;
    }
    engine.prefs().SetInt("IsFirstEnterGame", entered + 1);
    return true;
}
