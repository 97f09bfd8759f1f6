#pragma once

#include "economy/BigNumber.h"
#include "economy/StoreLinks.h"
#include "economy/tables/AchDBData.h"

class DataCtrl;

/// One achievement: its row and the progress toward its target.
class AchPlayerData {
public:
    AchPlayerData(DataCtrl& store, const AchDBData& row);

    /// Progress: replaced for PhoneCount (the current terminal), added for every other kind.
    void AddAchCount(int count);
    void AddAchCount(const BigNumber& count);
    /// Once reached it stays reached.
    void UpdateIsGet();
    void SaveAchData();

    BigNumber curCount;
    BigNumber targetCount;
    bool isGet = false;
    const AchDBData* dbData;
    /// The achievements-list row showing it, bound by that row; may be absent.
    RowHandle<AchRowLink> achUIItem;

private:
    DataCtrl* store_;
};
