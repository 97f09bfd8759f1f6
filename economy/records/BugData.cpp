/*
 * Keeps the level, discovery flag, value and level-up price of one bug kind. bugValue follows from
 * the row and the level, and UpdateFinalBugValue then applies the skill factor and the
 * doubleAttack flag held by the store, so it has to run again when one of these changes. LevelUp
 * moves value and price one step, while the constructor and NextPhoneReset rebuild them from the
 * level.
 */
#include "economy/records/BugData.h"

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"

BugData::BugData(DataCtrl& store, const BugDBData& row) : id(row.Id), dbData(&row), store_(&store) {
    auto& prefs = store.engine().prefs();
    level = prefs.GetInt(UConst::Format(UConst::Key_BugLevel, id), 1);
    isOpen = prefs.GetInt(UConst::Format(UConst::Key_BugOpen, id), 0) > 0;
    InitBugValue();
    UpdateFinalBugValue();
    InitCostValue();
}

void BugData::InitBugValue() {
    BigNumber::TryParse(dbData->Basevalue, baseBugValue);
    bugValue = baseBugValue;
    if (level >= 2) {
        // With a base of 10, 5 added per level and level 4, the value is 10 + 5 * 3 = 25.
        bugValue = bugValue + dbData->Valueaddcount * (level - 1);
    }
}

void BugData::UpdateFinalBugValue() {
    float factor = 1.0f + store_->skillEffectData.bugValueAdd;
    finalBugValue = bugValue * factor;
    if (store_->doubleAttack) {
        finalBugValue = finalBugValue * 2.0;
    }
}

void BugData::InitCostValue() {
    BigNumber::TryParse(dbData->Upcost, baseUpCost);
    upCost = baseUpCost;
    // Runs level - 1 times, matching the single product in LevelUp: level 3 multiplies the base
    // price twice.
    for (int i = 1; i < level; ++i) {
        upCost = upCost * dbData->Upcostaddmulti;
    }
}

void BugData::UnLock() {
    if (isOpen) {
        return;
    }
    isOpen = true;
    store_->engine().prefs().SetInt(UConst::Format(UConst::Key_BugOpen, id), 1);
    if (auto* row = bugUIItem.Get()) {
        row->UpdateItem();
    }
}

void BugData::LevelUp() {
    ++level;
    store_->engine().prefs().SetInt(UConst::Format(UConst::Key_BugLevel, id), level);
    bugValue = bugValue + dbData->Valueaddcount;
    upCost = upCost * dbData->Upcostaddmulti;
    UpdateFinalBugValue();
    if (auto* row = bugUIItem.Get()) {
        row->UpdateItem();
    }
    store_->AddAchCount(AchType::BugLevelUp, 1);
}

void BugData::NextPhoneReset() {
    auto& prefs = store_->engine().prefs();
    isOpen = false;
    // The level has to be 1 before the Init calls below, which derive value and price from it.
    level = 1;
    prefs.DeleteKey(UConst::Format(UConst::Key_BugLevel, id));
    prefs.DeleteKey(UConst::Format(UConst::Key_BugOpen, id));
    InitBugValue();
    UpdateFinalBugValue();
    InitCostValue();
}
