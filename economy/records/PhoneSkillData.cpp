/*
 * Turns the level of one skill into its total effect and publishes it in the store's
 * skillEffectData, which PlayerData and BugData read for their final speed and value. AddPoint
 * raises the level first, because the effect, the price and the saved key all follow from it.
 */
#include "economy/records/PhoneSkillData.h"

#include <cmath>

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"

PhoneSkillData::PhoneSkillData(DataCtrl& store, const PhoneSkillDBData& row) : dbData(&row), store_(&store) {
    curLevel = store.engine().prefs().GetInt(UConst::Format(UConst::Key_PhoneSkillPointCount, row.Id), 0);
    baseValue = row.Effectvalue;
    UpdateCurValue(false);
    UpdateCost();
}

void PhoneSkillData::UpdateCost() {
    // With Cost 2 and Costadd 3, the first level costs 2, the second 5 and the third 8.
    cost = dbData->Cost + curLevel * dbData->Costadd;
}

void PhoneSkillData::UpdateCurValue(bool needUpdate) {
    curValue = baseValue * static_cast<float>(curLevel);
    SkillEffectData& effects = store_->skillEffectData;
    switch (dbData->PHONESKILLTYPE) {
        case PhoneSkillType::MoveSpeed:
            // Stored before the recomputation, since PlayerData::UpdateFinalSpeed reads speedAdd.
            // The board comes after the store's records and is skipped when there is none.
            effects.speedAdd = curValue;
            if (needUpdate) {
                store_->UpdateAllPlayerFinalSpeed();
                if (auto* board = store_->board()) {
                    board->UpdateAllPlayerSpeed();
                }
            }
            break;
        case PhoneSkillType::BugValue:
            effects.bugValueAdd = curValue;
            if (needUpdate) {
                store_->UpdateAllBugFinalValue();
            }
            break;
        case PhoneSkillType::OfflineReward:
            effects.offlineReward = curValue;
            break;
        case PhoneSkillType::ClickCount:
            effects.clickCount = static_cast<int>(std::floor(curValue));
            // Set even without needUpdate. At 0.5 per level and level 3, the effect 1.5 floors to
            // 1 extra, so the count becomes 2.
            store_->clickBugCount = effects.clickCount + 1;
            break;
        case PhoneSkillType::MoveSpeedDoubleTime:
            effects.speedTimeAdd = static_cast<int>(std::floor(curValue));
            break;
        case PhoneSkillType::BugValueDoubleTime:
            effects.bugValueTimeAdd = static_cast<int>(std::floor(curValue));
            break;
    }
}

void PhoneSkillData::AddPoint() {
    ++curLevel;
    UpdateCurValue(true);
    UpdateCost();
    store_->engine().prefs().SetInt(UConst::Format(UConst::Key_PhoneSkillPointCount, dbData->Id), curLevel);
}
