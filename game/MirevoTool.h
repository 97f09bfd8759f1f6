/*
 * Gathers the board's pictures, colours and terminal handles in one singleton, so that other code
 * asks by enum kind and not by asset name. The fields are public and start empty; the scene
 * builder writes the employee, bug and terminal ones and the colours, and the lookups read
 * whatever is there. The sprite pointers are borrowed: nothing here loads or frees them.
 */
#pragma once

#include "economy/Enums.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "services/Singleton.h"

// A forward declaration is enough, as this header uses the type only through a handle and a
// pointer.
class PhonePlay;

/// The sprites, colours and terminal objects of the board, looked up by kind. A kind without its own
/// field falls to the default one named in each lookup.
class MirevoTool : public Singleton<MirevoTool> {
public:
    static constexpr const char* kTypeName = "MirevoTool";

    /// Default: icon_Tap.
    const mirevo::Sprite* GetPlayerIcon(PlayerType pt) const;
    /// Default: bugIcon_Acute.
    const mirevo::Sprite* GetBugIcon(BugType bt) const;
    /// Default: phoneIcon_1.
    const mirevo::Sprite* GetPhoneIcon(PhoneType pt) const;
    /// Default: phone1.
    PhonePlay* GetPhonePlay(PhoneType pt) const;
    /// Default: achIcon_AdCount.
    const mirevo::Sprite* GetAchIcon(AchType at) const;
    /// Default: skillIcon_MoveSpeed.
    const mirevo::Sprite* GetSkillIcon(PhoneSkillType st) const;

    // Player::Init copies the pointer into the body's renderer, so changing one of these later
    // leaves employees already launched as they are.
    const mirevo::Sprite* icon_Tap = nullptr;
    const mirevo::Sprite* icon_CXY = nullptr;
    const mirevo::Sprite* icon_QA = nullptr;
    const mirevo::Sprite* icon_CH = nullptr;
    const mirevo::Sprite* icon_Art = nullptr;
    const mirevo::Sprite* icon_YY = nullptr;
    const mirevo::Sprite* icon_Boss = nullptr;

    // Filled from assets named bug_ plus the kind in lowercase, such as bug_colorsblack for
    // bugIcon_ColorsBlack.
    const mirevo::Sprite* bugIcon_Normal = nullptr;
    const mirevo::Sprite* bugIcon_RunTime = nullptr;
    const mirevo::Sprite* bugIcon_Test = nullptr;
    const mirevo::Sprite* bugIcon_ColorsBlack = nullptr;
    const mirevo::Sprite* bugIcon_Acute = nullptr;
    const mirevo::Sprite* bugIcon_Direction = nullptr;
    const mirevo::Sprite* bugIcon_Boss = nullptr;

    // Icon n is loaded from the asset phone_n, the same one the terminal object n displays.
    const mirevo::Sprite* phoneIcon_1 = nullptr;
    const mirevo::Sprite* phoneIcon_2 = nullptr;
    const mirevo::Sprite* phoneIcon_3 = nullptr;
    const mirevo::Sprite* phoneIcon_4 = nullptr;
    const mirevo::Sprite* phoneIcon_5 = nullptr;
    const mirevo::Sprite* phoneIcon_6 = nullptr;
    const mirevo::Sprite* phoneIcon_7 = nullptr;
    const mirevo::Sprite* phoneIcon_8 = nullptr;

    // These refer to scene objects, unlike the sprite pointers above. The scene builder creates
    // the eight terminals inactive and stores terminal n in phone n.
    mirevo::Handle<PhonePlay> phone1, phone2, phone3, phone4, phone5, phone6, phone7, phone8;

    const mirevo::Sprite* achIcon_PhoneCount = nullptr;
    const mirevo::Sprite* achIcon_ClickCount = nullptr;
    const mirevo::Sprite* achIcon_BugCount = nullptr;
    const mirevo::Sprite* achIcon_PlayerLevelUp = nullptr;
    const mirevo::Sprite* achIcon_BugLevelUp = nullptr;
    const mirevo::Sprite* achIcon_OfflineTime = nullptr;
    const mirevo::Sprite* achIcon_AdCount = nullptr;
    const mirevo::Sprite* achIcon_GoldCount = nullptr;

    const mirevo::Sprite* skillIcon_MoveSpeed = nullptr;
    const mirevo::Sprite* skillIcon_BugValue = nullptr;
    const mirevo::Sprite* skillIcon_OfflineReward = nullptr;
    const mirevo::Sprite* skillIcon_ClickCount = nullptr;
    const mirevo::Sprite* skillIcon_MoveSpeedDoubleTime = nullptr;
    const mirevo::Sprite* skillIcon_BugValueDoubleTime = nullptr;

    /// Bottom-bar tab icon colours, not selected and selected.
    mirevo::Color colorN;
    mirevo::Color colorS;
    /// The floating gold texts.
    mirevo::Color colorGold;
};
