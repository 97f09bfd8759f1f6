/*
 * Turns the whole store into one JSON object, reading it without changing it. EconomyJson writes
 * the scalar fields first, then runs each record list through its own helper and appends the four
 * arrays. Big amounts become text and floats go through FloatJson, so the output shows the digits
 * a person would expect. Keys keep the order in which they are written here, because ordered_json
 * does not sort them. The helpers follow each record's dbData without a check, so it must point at
 * a live table row.
 */
#include "economy/EconomyJson.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "economy/DataCtrl.h"
#include "economy/EnumNames.h"

using nlohmann::ordered_json;

ordered_json FloatJson(float value) {
    char buf[32];
    // A plain widening of 3.3f to double would print as 3.299999952316284. The shortest float text
    // is "3.3", and reading that back as a double gives a number that prints as 3.3.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) {
        // If no text could be made, the float is widened directly, with the longer digits that
        // brings.
        return value;
    }
    // The temporary string supplies the terminator that strtod needs and to_chars does not write.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

namespace {

ordered_json Player(const PlayerData& p) {
    // A braced list made up only of pairs that start with a string becomes a JSON object. "Id"
    // comes from the table row and "id" from the record; the two keys differ only in case, so
    // readers must match case exactly.
    return {{"Id", p.dbData->Id},
            {"PLAYERTYPE", ToString(p.dbData->PLAYERTYPE)},
            {"id", p.id},
            {"level", p.level},
            {"unlockCost", p.unlockCost.ToString()},
            {"speed", FloatJson(p.speed)},
            {"finalSpeed", FloatJson(p.finalSpeed)},
            {"finalSpeedSqr", FloatJson(p.finalSpeedSqr)},
            {"levelUpCost", p.levelUpCost.ToString()},
            {"baseLevelUpCost", p.baseLevelUpCost.ToString()},
            {"isOpen", p.isOpen},
            {"bugCount", p.bugCount}};
}

ordered_json Bug(const BugData& b) {
    // The bound list row is a screen object, so bugUIItem is reduced to true or false: whether
    // there is one at the moment.
    return {{"Id", b.dbData->Id},
            {"BUGTYPE", ToString(b.dbData->BUGTYPE)},
            {"id", b.id},
            {"level", b.level},
            {"bugValue", b.bugValue.ToString()},
            {"finalBugValue", b.finalBugValue.ToString()},
            {"baseBugValue", b.baseBugValue.ToString()},
            {"baseUpCost", b.baseUpCost.ToString()},
            {"upCost", b.upCost.ToString()},
            {"isOpen", b.isOpen},
            {"bugUIItem", static_cast<bool>(b.bugUIItem)}};
}

ordered_json Skill(const PhoneSkillData& s) {
    // Here cost is written as it is, without ToString, unlike the costs of employees and bug
    // kinds.
    return {{"Id", s.dbData->Id},
            {"PHONESKILLTYPE", ToString(s.dbData->PHONESKILLTYPE)},
            {"curLevel", s.curLevel},
            {"curValue", FloatJson(s.curValue)},
            {"baseValue", FloatJson(s.baseValue)},
            {"cost", s.cost}};
}

ordered_json Achievement(const AchPlayerData& a) {
    // A type outside the enumeration would show as an empty text, since ToString has no name for
    // it.
    return {{"Id", a.dbData->Id},
            {"ACHTYPE", ToString(a.dbData->ACHTYPE)},
            {"curCount", a.curCount.ToString()},
            {"targetCount", a.targetCount.ToString()},
            {"isGet", a.isGet},
            {"achUIItem", static_cast<bool>(a.achUIItem)}};
}

}  // namespace

ordered_json EconomyJson(const DataCtrl& store) {
    const SkillEffectData& fx = store.skillEffectData;
    ordered_json out = {
        {"goldCount", store.goldCount.ToString()},
        {"bugCount", store.bugCount.ToString()},
        {"skillPointCount", store.skillPointCount},
        {"curPhoneId", store.curPhoneId},
        {"nextPhoneGoldCost", store.nextPhoneGoldCost.ToString()},
        {"nextPhoneBugCost", store.nextPhoneBugCost.ToString()},
        {"clickBugCount", store.clickBugCount},
        {"autoDrip", store.autoDrip},
        {"autoDripTime", store.autoDripTime},
        {"doubleAttack", store.doubleAttack},
        {"doubleAttackTime", store.doubleAttackTime},
        {"uiTopPosY", store.uiTopPosY},
        {"skillEffectData",
         {{"speedAdd", FloatJson(fx.speedAdd)},
          {"bugValueAdd", FloatJson(fx.bugValueAdd)},
          {"offlineReward", FloatJson(fx.offlineReward)},
          {"clickCount", fx.clickCount},
          {"speedTimeAdd", fx.speedTimeAdd},
          {"bugValueTimeAdd", fx.bugValueTimeAdd}}},
        {"playerDataInit", store.playerDataInit},
    };
    // Made as an array up front: a default json value is null, so a store without records would
    // otherwise give null instead of [].
    ordered_json players = ordered_json::array();
    for (const auto& p : store.playerDataList) {
        players.push_back(Player(*p));
    }
    ordered_json bugs = ordered_json::array();
    for (const auto& b : store.bugDataList) {
        bugs.push_back(Bug(*b));
    }
    ordered_json skills = ordered_json::array();
    for (const auto& s : store.phoneSkillDataList) {
        skills.push_back(Skill(*s));
    }
    ordered_json achievements = ordered_json::array();
    for (const auto& a : store.achDataList) {
        achievements.push_back(Achievement(*a));
    }
    // New keys go to the end, so the four lists follow the scalar fields in this order. Moving
    // them avoids copying every record's object again.
    out["playerDataList"] = std::move(players);
    out["bugDataList"] = std::move(bugs);
    out["phoneSkillDataList"] = std::move(skills);
    out["achDataList"] = std::move(achievements);
    return out;
}
