#pragma once

#include <memory>
#include <vector>

#include "economy/BigNumber.h"
#include "economy/StoreLinks.h"
#include "economy/records/AchPlayerData.h"
#include "economy/records/BugData.h"
#include "economy/records/PhoneSkillData.h"
#include "economy/records/PlayerData.h"
#include "economy/records/SkillEffectData.h"
#include "economy/tables/BalanceTables.h"
#include "services/Singleton.h"

/// The progress store: the two currencies, skill points, the current terminal, the boosts, the summed
/// skill effects and one record per table row. The only place that adds or spends currency; with the
/// records, the only writer of the saved progress.
class DataCtrl : public Singleton<DataCtrl> {
public:
    static constexpr const char* kTypeName = "DataCtrl";

    /// The scene hands the store its table assets (loaded and enabled) before the game controller starts it.
    void SetTables(std::unique_ptr<BalanceTables> assets);

    // Currencies.
    void AddCoin(const BigNumber& count);
    void AddCoin(int count);
    /// False (and nothing else) when the gold held is below `count`.
    bool UseCoin(const BigNumber& count);
    void AddDiamond(int count);
    /// False, with the tip "BUG不足……", when the bugs held are below `count`.
    bool UseDiamond(const BigNumber& count);
    void CoinChangeEvent();
    void DiamondChangeEvent();
    /// Saves gold at most once per 6 s of game clock, unless forced.
    void SaveCoin(bool force);
    void SaveDiamond(bool force);

    // Skill points.
    void AddSkillPoint(int count);
    bool UseSkillPoint(int count);

    // Achievements.
    void AddAchCount(AchType at, int count);
    void AddAchCount(AchType at, const BigNumber& count);
    void SaveAchData();

    // Boosts.
    void AddAutoDripTime(int adTime);
    void AddDoubleAttackTime(int adTime);
    /// The once-a-second count-down, driven by the game controller's tick.
    void UpdateAutoDripTime();
    void UpdateDoubleAttackTime();
    void SaveAutoDripTime();
    void SaveDoubleAttackTime();

    void UpdateAllPlayerFinalSpeed();
    void UpdateAllBugFinalValue();

    // Lookups: the first match in list order, or none.
    const PhoneDBData* GetPhoneDBData(int id) const;
    BugData* GetBugData(BugType bt);
    AchPlayerData* GetAchPlayerData(AchType at);

    /// Loads tables, records and saved progress in the order their dependencies need, then asks the
    /// game controller to check the absence. Called once, by the game controller.
    void InitData();
    void SaveTopPosY(int pos);
    /// The data half of a terminal upgrade: skill points granted, next terminal current, currencies
    /// zeroed, employees and bug kinds reset. The caller has checked the thresholds.
    /// Refused (false, logged) when there is no next terminal row.
    bool NextPhoneResetData();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// The play field, if it is in the scene.
    BoardLink* board();

    // Table assets and their row lists (shared with the assets, not copied).
    std::unique_ptr<BalanceTables> tables;
    const PlayerDB* playerDB = nullptr;
    const std::vector<PlayerDBData>* playerDBDataList = nullptr;
    const BugDB* bugDB = nullptr;
    const std::vector<BugDBData>* bugDBDataList = nullptr;
    const PhoneDB* phoneDB = nullptr;
    const std::vector<PhoneDBData>* phoneDBDataList = nullptr;
    const AchDB* achDB = nullptr;
    const std::vector<AchDBData>* achDBDataList = nullptr;
    const PhoneSkillDB* phoneSkillDB = nullptr;
    const std::vector<PhoneSkillDBData>* phoneSkillDBDataList = nullptr;

    // Records are held by pointer so references the screens keep stay valid.
    std::vector<std::unique_ptr<PlayerData>> playerDataList;
    std::vector<std::unique_ptr<BugData>> bugDataList;
    std::vector<std::unique_ptr<AchPlayerData>> achDataList;
    std::vector<std::unique_ptr<PhoneSkillData>> phoneSkillDataList;

    BigNumber goldCount;
    BigNumber bugCount;
    int skillPointCount = 0;
    int uiTopPosY = 0;
    int curPhoneId = 0;
    const PhoneDBData* curPhoneDBdata = nullptr;
    BigNumber nextPhoneGoldCost;
    BigNumber nextPhoneBugCost;
    SkillEffectData skillEffectData;
    int clickBugCount = 1;
    float saveCoinTime = 0;
    float saveDiamondTime = 0;
    bool playerDataInit = false;
    bool autoDrip = false;
    int autoDripTime = 0;
    bool doubleAttack = false;
    int doubleAttackTime = 0;

private:
    void LoadCurrentPhone();
    void SaveOnLeaving(const char* logLine);
    template <class Link>
    Link* Find() {
        return engine().FindCached<Link>();
    }
};
