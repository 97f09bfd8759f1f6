/*
 * Numbers the kinds by which table rows and records are matched. Each enumeration counts from 0
 * without gaps because EnumNames.cpp uses the value as an index, so a new member goes at the end
 * and needs a name there.
 */
#pragma once

#include <cstdint>

// The values are fixed: tables, save keys and screens refer to them by number.

enum class PlayerType : int32_t {
    Tap = 0,
    Programmer = 1,
    QA = 2,
    Mastermind = 3,
    Art = 4,
    Operator = 5,
    Boss = 6
};

enum class BugType : int32_t {
    Normal = 0,
    RunTime = 1,
    Test = 2,
    ColorsBlack = 3,
    Acute = 4,
    Direction = 5,
    Boss = 6
};

// The number in a name is one above its value: Phone1 is 0, Phone8 is 7.
enum class PhoneType : int32_t { Phone1 = 0, Phone2, Phone3, Phone4, Phone5, Phone6, Phone7, Phone8 };

enum class PhoneSkillType : int32_t {
    MoveSpeed = 0,
    BugValue = 1,
    OfflineReward = 2,
    ClickCount = 3,
    MoveSpeedDoubleTime = 4,
    BugValueDoubleTime = 5
};

enum class AchType : int32_t {
    PhoneCount = 0,
    ClickCount = 1,
    BugCount = 2,
    PlayerLevelUp = 3,
    BugLevelUp = 4,
    OfflineTime = 5,
    AdCount = 6,
    GoldCount = 7
};
