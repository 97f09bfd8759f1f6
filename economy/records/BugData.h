#pragma once

#include "economy/BigNumber.h"
#include "economy/StoreLinks.h"
#include "economy/tables/BugDBData.h"

class DataCtrl;

/// One bug kind as played: its row, the saved level and discovery, its value and level-up price.
class BugData {
public:
    BugData(DataCtrl& store, const BugDBData& row);

    void InitBugValue();
    void InitCostValue();
    void UpdateFinalBugValue();
    /// Called for every bug made on the board; only the first marks the kind discovered.
    void UnLock();
    /// The caller has taken `upCost` in gold. Bug kinds have no level cap.
    void LevelUp();
    void NextPhoneReset();

    int id = 0;
    const BugDBData* dbData;
    int level = 1;
    BigNumber bugValue;
    BigNumber finalBugValue;
    BigNumber baseBugValue;
    BigNumber baseUpCost;
    BigNumber upCost;
    bool isOpen = false;
    /// The bug-list row showing this kind, bound by that row; may be absent.
    RowHandle<BugRowLink> bugUIItem;

private:
    DataCtrl* store_;
};
