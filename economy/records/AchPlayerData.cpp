/*
 * Tracks the progress of one achievement. The constructor restores the saved count, and both
 * AddAchCount overloads change it and end in UpdateIsGet, which latches completion and refreshes
 * the list row while its screen is shown. Counts reach the preferences only through SaveAchData,
 * so progress not followed by that call is not kept.
 */
#include "economy/records/AchPlayerData.h"

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"

AchPlayerData::AchPlayerData(DataCtrl& store, const AchDBData& row) : dbData(&row), store_(&store) {
    BigNumber::TryParse(row.Targetcount, targetCount);
    std::string saved = store.engine().prefs().GetString(UConst::Format(UConst::Key_AchCount, row.Id), "0");
    BigNumber::TryParse(saved, curCount);
    // isGet has no saved key of its own; it is derived again from the restored count and the
    // target.
    UpdateIsGet();
}

void AchPlayerData::AddAchCount(int count) {
    if (dbData->ACHTYPE == AchType::PhoneCount) {
        curCount = BigNumber(static_cast<double>(count));
    } else {
        curCount = curCount + count;
    }
    UpdateIsGet();
}

void AchPlayerData::AddAchCount(const BigNumber& count) {
    curCount = curCount + count;
    UpdateIsGet();
}

void AchPlayerData::UpdateIsGet() {
    if (isGet) {
        return;
    }
    isGet = curCount >= targetCount;
    AchRowLink* row = achUIItem.Get();
    if (row == nullptr) {
        return;
    }
    if (auto* screen = store_->engine().FindCached<AchScreenLink>(); screen != nullptr && screen->IsShown()) {
        row->UpdateAchCount();
    }
}

void AchPlayerData::SaveAchData() {
    store_->engine().prefs().SetString(UConst::Format(UConst::Key_AchCount, dbData->Id), curCount.ToString());
}
