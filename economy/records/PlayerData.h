#pragma once

#include "economy/BigNumber.h"
#include "economy/tables/PlayerDBData.h"

class DataCtrl;

/// One employee kind as played: its row, the saved level and unlock, and the price and speed they give.
class PlayerData {
public:
    /// Reads the saved level and unlock of the row and computes price, speed and hits per strike.
    PlayerData(DataCtrl& store, const PlayerDBData& row);

    void InitLevelUpCost();
    void InitSpeed();
    void UpdateFinalSpeed();
    void UpdateBugCount();
    /// The caller has taken `unlockCost` in bugs and puts the employee on the board.
    void UnLock();
    /// The caller has taken `levelUpCost` in gold and checked the level cap.
    void LevelUp();
    bool IsMaxLevel() const { return level >= dbData->Maxlevel; }
    /// Back to a new game's state; the saved keys of the kind are deleted.
    void NextPhoneReset();

    /// Bugs knocked out per strike at `level`: 1 up to level 9, then 2, 3 (from 20), 4 (50), 5 (80).
    static int BugCountForLevel(int level);

    int id = 0;
    const PlayerDBData* dbData;
    int level = 1;
    BigNumber unlockCost;
    float speed = 0;
    float finalSpeed = 0;
    float finalSpeedSqr = 0;
    BigNumber levelUpCost;
    BigNumber baseLevelUpCost;
    bool isOpen = false;
    int bugCount = 1;

private:
    DataCtrl* store_;
};
