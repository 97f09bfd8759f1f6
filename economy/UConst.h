/*
 * Collects the fixed texts and durations that other code shares, and builds the keys for saved
 * values that exist once per table row. The key text, not the constant's name, is what a save
 * holds, so changing a text leaves the value stored under the old one unread.
 */
#pragma once

#include <string>
#include <string_view>

/// The game's constants: saved keys, body tags, wall names and default durations.
struct UConst {
    // Saved keys. "{0}" stands for the table row's Id.
    static constexpr std::string_view Key_CoinCount = "coinCount";
    static constexpr std::string_view Key_DiamondCount = "diamondCount";
    static constexpr std::string_view Key_PhoneSkillPoint = "skillPoint";
    static constexpr std::string_view Key_CurPhone = "curPhone";
    static constexpr std::string_view Key_UITopPosY = "topUIy";
    static constexpr std::string_view Key_AutoDripTime = "autoDripTime";
    static constexpr std::string_view Key_DoubleAttackTime = "doubleAttackTime";
    // Keys with a placeholder go through Format first; for Id 3 this one becomes "playerLevel3".
    static constexpr std::string_view Key_PlayerLevel = "playerLevel{0}";
    static constexpr std::string_view Key_PlayerOpen = "playOpen{0}";
    static constexpr std::string_view Key_BugLevel = "bugLevel{0}";
    static constexpr std::string_view Key_BugOpen = "bugOpen{0}";
    static constexpr std::string_view Key_AchCount = "achCount{0}";
    static constexpr std::string_view Key_PhoneSkillPointCount = "phoneSkillc{0}";
    static constexpr std::string_view Key_OfflineStartTime = "ost";

    // Tags and names the collision handlers rely on.
    static constexpr std::string_view Tag_Boundary = "Boundary";
    static constexpr std::string_view Tag_Phone = "Phone";
    static constexpr std::string_view STR_Boundary_B = "B";
    static constexpr std::string_view STR_Boundary_T = "T";
    static constexpr std::string_view STR_Boundary_R = "R";
    static constexpr std::string_view STR_Boundary_L = "L";

    // Seconds.
    static constexpr int Value_DefaultAutoDripTime = 180;
    static constexpr int Value_DefaultDoubleAttackTime = 180;
    // The offline limits are 10 minutes and 2 hours.
    static constexpr int Value_MinOfflineTime = 600;
    static constexpr int Value_MaxOfflineTime = 7200;

    /// A row key: "{0}" replaced by `id` in decimal.
    static std::string Format(std::string_view key, int id) {
        std::string out(key);
        // Only the first placeholder is replaced, and a key without one comes back unchanged.
        auto at = out.find("{0}");
        if (at != std::string::npos) {
            // The 3 is the length of "{0}".
            out.replace(at, 3, std::to_string(id));
        }
        return out;
    }
};
