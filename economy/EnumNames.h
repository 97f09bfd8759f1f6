#pragma once

#include <string_view>

#include "economy/Enums.h"

// Member names of the game's enumerations, as tables and logs write them.
// A value outside the enumeration has no name: ToString gives the empty text.

std::string_view ToString(PlayerType value);
std::string_view ToString(BugType value);
std::string_view ToString(PhoneType value);
std::string_view ToString(PhoneSkillType value);
std::string_view ToString(AchType value);

/// Reads a member name ("Programmer", exact case) or a member's number ("1").
/// On failure `out` is the enumeration's value 0 and the result false.
bool TryParseEnum(std::string_view text, PlayerType& out);
bool TryParseEnum(std::string_view text, BugType& out);
bool TryParseEnum(std::string_view text, PhoneType& out);
bool TryParseEnum(std::string_view text, PhoneSkillType& out);
bool TryParseEnum(std::string_view text, AchType& out);
