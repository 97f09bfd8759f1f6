/*
 * Holds the level and unlock of one employee kind and derives its price, speed and bugs per
 * strike. Speed is built in two stages: InitSpeed gives the value for the level, then
 * UpdateFinalSpeed applies the store's skill effect and autoDrip flag, so the second must follow
 * the first. LevelUp advances the figures by one step, and NextPhoneReset returns to level 1 and
 * derives them afresh.
 */
#include "economy/records/PlayerData.h"

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"

PlayerData::PlayerData(DataCtrl& store, const PlayerDBData& row) : id(row.Id), dbData(&row), store_(&store) {
    auto& prefs = store.engine().prefs();
    level = prefs.GetInt(UConst::Format(UConst::Key_PlayerLevel, id), 1);
    // The Tap kind is open from the start and needs no saved key; NextPhoneReset keeps it open
    // too.
    isOpen =
        row.PLAYERTYPE == PlayerType::Tap || prefs.GetInt(UConst::Format(UConst::Key_PlayerOpen, id), 0) > 0;
    InitLevelUpCost();
    InitSpeed();
    UpdateFinalSpeed();
    UpdateBugCount();
}

void PlayerData::InitLevelUpCost() {
    BigNumber::TryParse(dbData->Unlockcost, unlockCost);
    BigNumber::TryParse(dbData->Levelupcost, baseLevelUpCost);
    // One product per level, as the price grows at each level-up.
    levelUpCost = baseLevelUpCost;
    for (int i = 1; i < level; ++i) {
        levelUpCost = levelUpCost * dbData->Levelupcostaddmulti;
    }
}

void PlayerData::InitSpeed() {
    speed = dbData->Basespeed;
    if (level >= 2) {
        // With a base of 2, 0.5 added per level and level 3, the speed is 2 + 0.5 * 2 = 3.
        speed += dbData->Speedadd * static_cast<float>(level - 1);
    }
}

void PlayerData::UpdateFinalSpeed() {
    finalSpeed = speed * (1.0f + store_->skillEffectData.speedAdd);
    if (store_->autoDrip) {
        finalSpeed *= 2.0f;
    }
    // Derived last, so that the square includes the doubling above.
    finalSpeedSqr = finalSpeed * finalSpeed;
}

int PlayerData::BugCountForLevel(int level) {
    // Tested from the highest threshold down, so the first match wins: level 25 fails 80 and 50,
    // passes 20 and gets 3.
    if (level >= 80) {
        return 5;
    }
    if (level >= 50) {
        return 4;
    }
    if (level >= 20) {
        return 3;
    }
    if (level >= 10) {
        return 2;
    }
    return 1;
}

void PlayerData::UpdateBugCount() {
    bugCount = BugCountForLevel(level);
}

void PlayerData::UnLock() {
    isOpen = true;
    store_->engine().prefs().SetInt(UConst::Format(UConst::Key_PlayerOpen, id), 1);
}

void PlayerData::LevelUp() {
    ++level;
    store_->AddAchCount(AchType::PlayerLevelUp, 1);
    store_->engine().prefs().SetInt(UConst::Format(UConst::Key_PlayerLevel, id), level);
    levelUpCost = levelUpCost * dbData->Levelupcostaddmulti;
    speed += dbData->Speedadd;
    UpdateFinalSpeed();
    UpdateBugCount();
    // Told only after finalSpeed is recomputed; without a board the new speed just stays in this
    // record.
    if (auto* board = store_->board()) {
        board->UpdatePlayerSpeed(dbData->PLAYERTYPE);
    }
}

void PlayerData::NextPhoneReset() {
    auto& prefs = store_->engine().prefs();
    level = 1;
    prefs.DeleteKey(UConst::Format(UConst::Key_PlayerLevel, id));
    isOpen = dbData->PLAYERTYPE == PlayerType::Tap;
    prefs.DeleteKey(UConst::Format(UConst::Key_PlayerOpen, id));
    InitLevelUpCost();
    InitSpeed();
    UpdateFinalSpeed();
    UpdateBugCount();
}
