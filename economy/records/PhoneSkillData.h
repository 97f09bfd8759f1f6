#pragma once

#include "economy/tables/PhoneSkillDBData.h"

class DataCtrl;

/// One terminal skill: its row, the saved level, its total effect and the price of the next level.
class PhoneSkillData {
public:
    /// Reads the saved level and writes the effect into the store's skill effects, recomputing nothing.
    PhoneSkillData(DataCtrl& store, const PhoneSkillDBData& row);

    /// Writes the effect into the store; with `needUpdate` also recomputes what depends on it.
    void UpdateCurValue(bool needUpdate);
    void UpdateCost();
    /// The caller has taken `cost` in skill points and checked the level cap.
    void AddPoint();
    bool IsMaxLevel() const { return curLevel >= dbData->Maxlevel; }

    const PhoneSkillDBData* dbData;
    int curLevel = 0;
    float curValue = 0;
    float baseValue = 0;
    int cost = 0;

private:
    DataCtrl* store_;
};
