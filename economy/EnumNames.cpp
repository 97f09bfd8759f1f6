/*
 * Translates enumeration values to their names and back through one constant table per
 * enumeration. The value is the index into the table, so both directions depend on the order of
 * the names matching the order of the members. The public overloads only choose the table; NameOf
 * and ParseWith do the work and keep values outside the range from reaching the array.
 */
#include "economy/EnumNames.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace {

// Every enumeration runs 0, 1, 2, … without gaps, so a member's name sits at its value.
constexpr std::array<std::string_view, 7> kPlayerTypeNames = {"Tap", "Programmer", "QA",  "Mastermind",
                                                              "Art", "Operator",   "Boss"};
constexpr std::array<std::string_view, 7> kBugTypeNames = {"Normal", "RunTime",   "Test", "ColorsBlack",
                                                           "Acute",  "Direction", "Boss"};
constexpr std::array<std::string_view, 8> kPhoneTypeNames = {"Phone1", "Phone2", "Phone3", "Phone4",
                                                             "Phone5", "Phone6", "Phone7", "Phone8"};
constexpr std::array<std::string_view, 6> kPhoneSkillTypeNames = {
    "MoveSpeed", "BugValue", "OfflineReward", "ClickCount", "MoveSpeedDoubleTime", "BugValueDoubleTime"};
constexpr std::array<std::string_view, 8> kAchTypeNames = {"PhoneCount",    "ClickCount", "BugCount",
                                                           "PlayerLevelUp", "BugLevelUp", "OfflineTime",
                                                           "AdCount",       "GoldCount"};

// The length is tied to the last member, so a member added at the end must be named here as well
// as in the table. The check counts slots, not texts: an array given too few names still has the
// right size, with empty names at its end.
static_assert(kPlayerTypeNames.size() == static_cast<size_t>(PlayerType::Boss) + 1);
static_assert(kBugTypeNames.size() == static_cast<size_t>(BugType::Boss) + 1);
static_assert(kPhoneTypeNames.size() == static_cast<size_t>(PhoneType::Phone8) + 1);
static_assert(kPhoneSkillTypeNames.size() == static_cast<size_t>(PhoneSkillType::BugValueDoubleTime) + 1);
static_assert(kAchTypeNames.size() == static_cast<size_t>(AchType::GoldCount) + 1);

template <typename Enum, size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<int>(value);
    // The sign is tested before the cast to size_t, which would turn a negative value into a huge
    // one. With 7 names, 6 is the last index and 7 gives the empty text.
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view{};
}

template <typename Enum, size_t N>
bool ParseWith(const std::array<std::string_view, N>& names, std::string_view text, Enum& out) {
    // Set before any test, so each failing path leaves out at value 0 and not at what the caller
    // had in it.
    out = static_cast<Enum>(0);
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text has to be a number in range: "1x" stops before the end, "-1" parses but is
    // negative, and "7" is past a table of 7. Leading zeros pass, so "01" reads as 1, while
    // from_chars accepts no leading space or plus sign.
    if (text.empty() || ec != std::errc{} || ptr != end || number < 0 || static_cast<size_t>(number) >= N) {
        return false;
    }
    out = static_cast<Enum>(number);
    return true;
}

}  // namespace

// The player and bug tables have the same array type, so the compiler would not notice if the
// wrong one were passed.
std::string_view ToString(PlayerType value) {
    return NameOf(kPlayerTypeNames, value);
}
std::string_view ToString(BugType value) {
    return NameOf(kBugTypeNames, value);
}
std::string_view ToString(PhoneType value) {
    return NameOf(kPhoneTypeNames, value);
}
std::string_view ToString(PhoneSkillType value) {
    return NameOf(kPhoneSkillTypeNames, value);
}
std::string_view ToString(AchType value) {
    return NameOf(kAchTypeNames, value);
}

// The type of out selects the table, so a name shared by two enumerations is no conflict: "Boss"
// is found in both the player and the bug table.
bool TryParseEnum(std::string_view text, PlayerType& out) {
    return ParseWith(kPlayerTypeNames, text, out);
}
bool TryParseEnum(std::string_view text, BugType& out) {
    return ParseWith(kBugTypeNames, text, out);
}
bool TryParseEnum(std::string_view text, PhoneType& out) {
    return ParseWith(kPhoneTypeNames, text, out);
}
bool TryParseEnum(std::string_view text, PhoneSkillType& out) {
    return ParseWith(kPhoneSkillTypeNames, text, out);
}
bool TryParseEnum(std::string_view text, AchType& out) {
    return ParseWith(kAchTypeNames, text, out);
}
