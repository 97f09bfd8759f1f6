/*
 * Turns a kind from the economy enums into the sprite or terminal object that stands for it. The
 * lookups are plain switches over fields of the singleton; they keep no state and change nothing.
 * A value without a case takes the default branch, so a newly added kind shows the fallback art
 * until it gets a case here.
 */
#include "game/MirevoTool.h"

#include "game/PhonePlay.h"

// Enum and field names differ here: Programmer reads icon_CXY, Mastermind icon_CH and Operator
// icon_YY.
const mirevo::Sprite* MirevoTool::GetPlayerIcon(PlayerType pt) const {
    switch (pt) {
        case PlayerType::Programmer:
            return icon_CXY;
        case PlayerType::QA:
            return icon_QA;
        case PlayerType::Mastermind:
            return icon_CH;
        case PlayerType::Art:
            return icon_Art;
        case PlayerType::Operator:
            return icon_YY;
        case PlayerType::Boss:
            return icon_Boss;
        // PlayerType::Tap has no case of its own and arrives here.
        default:
            return icon_Tap;
    }
}

// The fields start out null and are returned untested, so the result can be null.
const mirevo::Sprite* MirevoTool::GetBugIcon(BugType bt) const {
    switch (bt) {
        case BugType::Normal:
            return bugIcon_Normal;
        case BugType::RunTime:
            return bugIcon_RunTime;
        case BugType::Test:
            return bugIcon_Test;
        case BugType::ColorsBlack:
            return bugIcon_ColorsBlack;
        case BugType::Direction:
            return bugIcon_Direction;
        case BugType::Boss:
            return bugIcon_Boss;
        default:
            return bugIcon_Acute;
    }
}

// The numbering matches GetPhonePlay, so picture and object stay paired: Phone5 gives phoneIcon_5
// here and phone5 there. A new terminal needs a case in both.
const mirevo::Sprite* MirevoTool::GetPhoneIcon(PhoneType pt) const {
    switch (pt) {
        case PhoneType::Phone2:
            return phoneIcon_2;
        case PhoneType::Phone3:
            return phoneIcon_3;
        case PhoneType::Phone4:
            return phoneIcon_4;
        case PhoneType::Phone5:
            return phoneIcon_5;
        case PhoneType::Phone6:
            return phoneIcon_6;
        case PhoneType::Phone7:
            return phoneIcon_7;
        case PhoneType::Phone8:
            return phoneIcon_8;
        default:
            return phoneIcon_1;
    }
}

// The handle is unwrapped to a raw pointer, which is null for a slot that was never filled.
PhonePlay* MirevoTool::GetPhonePlay(PhoneType pt) const {
    switch (pt) {
        case PhoneType::Phone2:
            return phone2.Get();
        case PhoneType::Phone3:
            return phone3.Get();
        case PhoneType::Phone4:
            return phone4.Get();
        case PhoneType::Phone5:
            return phone5.Get();
        case PhoneType::Phone6:
            return phone6.Get();
        case PhoneType::Phone7:
            return phone7.Get();
        case PhoneType::Phone8:
            return phone8.Get();
        default:
            return phone1.Get();
    }
}

// achIcon_GoldCount has its own case although it is the last field declared; the fallback is
// achIcon_AdCount.
const mirevo::Sprite* MirevoTool::GetAchIcon(AchType at) const {
    switch (at) {
        case AchType::PhoneCount:
            return achIcon_PhoneCount;
        case AchType::ClickCount:
            return achIcon_ClickCount;
        case AchType::BugCount:
            return achIcon_BugCount;
        case AchType::PlayerLevelUp:
            return achIcon_PlayerLevelUp;
        case AchType::BugLevelUp:
            return achIcon_BugLevelUp;
        case AchType::OfflineTime:
            return achIcon_OfflineTime;
        case AchType::GoldCount:
            return achIcon_GoldCount;
        default:
            return achIcon_AdCount;
    }
}

// MoveSpeedDoubleTime and the fallback MoveSpeed are different pictures; without its case the
// timed skill would silently show the plain one.
const mirevo::Sprite* MirevoTool::GetSkillIcon(PhoneSkillType st) const {
    switch (st) {
        case PhoneSkillType::BugValue:
            return skillIcon_BugValue;
        case PhoneSkillType::OfflineReward:
            return skillIcon_OfflineReward;
        case PhoneSkillType::ClickCount:
            return skillIcon_ClickCount;
        case PhoneSkillType::MoveSpeedDoubleTime:
            return skillIcon_MoveSpeedDoubleTime;
        case PhoneSkillType::BugValueDoubleTime:
            return skillIcon_BugValueDoubleTime;
        default:
            return skillIcon_MoveSpeed;
    }
}
