/*
 * Keeps the running state of the economy and sends each change along one path: the field first,
 * then the screens that are present, then the preferences. SetTables has to come before InitData,
 * which takes the row lists from the tables and builds one record per row, each holding on to this
 * store. Gold and bug amounts are saved on a throttle, so the preferences may lag behind memory
 * until a forced save on upgrade, pause or quit. The two boosts pair a seconds counter with a
 * flag, and derived speeds and values are recomputed when the flag flips.
 */
#include "economy/DataCtrl.h"

#include <charconv>

#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// The result of TryParse is dropped, so callers get no sign of a failed parse; they receive value
// as it stands, starting from a default BigNumber.
BigNumber ParseOrZero(std::string_view text) {
    BigNumber value;
    BigNumber::TryParse(text, value);
    return value;
}

std::string SecondsText(float seconds) {
    char buf[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float. It adds no terminator, hence the string built from buf and end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

void DataCtrl::SetTables(std::unique_ptr<BalanceTables> assets) {
    tables = std::move(assets);
    if (tables == nullptr) {
        return;
    }
    // These pointers refer into the object that tables now owns and live only as long as it does.
    // The row lists stay null until InitData.
    playerDB = &tables->playerDB;
    bugDB = &tables->bugDB;
    phoneDB = &tables->phoneDB;
    achDB = &tables->achDB;
    phoneSkillDB = &tables->phoneSkillDB;
}

BoardLink* DataCtrl::board() {
    return Find<BoardLink>();
}

// Currencies ------------------------------------------------------------------------------------------

void DataCtrl::AddCoin(const BigNumber& count) {
    // The field changes before the event so that screens reading the store see the new amount. The
    // achievement counts gold earned, not gold held: UseCoin does not lower it.
    goldCount = goldCount + count;
    AddAchCount(AchType::GoldCount, count);
    CoinChangeEvent();
    SaveCoin(false);
}

void DataCtrl::AddCoin(int count) {
    goldCount = goldCount + count;
    AddAchCount(AchType::GoldCount, count);
    CoinChangeEvent();
    SaveCoin(false);
}

bool DataCtrl::UseCoin(const BigNumber& count) {
    // Spending is all or nothing, and an exact match is enough: holding 100 and paying 100 leaves
    // 0.
    if (!(goldCount >= count)) {
        return false;
    }
    goldCount = goldCount - count;
    CoinChangeEvent();
    SaveCoin(false);
    return true;
}

void DataCtrl::AddDiamond(int count) {
    // Unlike AddCoin, this feeds no achievement.
    bugCount = bugCount + count;
    DiamondChangeEvent();
    SaveDiamond(false);
}

bool DataCtrl::UseDiamond(const BigNumber& count) {
    if (count <= bugCount) {
        bugCount = bugCount - count;
        DiamondChangeEvent();
        SaveDiamond(false);
        return true;
    }
    constexpr std::string_view kTip = "BUG不足……";
    // With no receiver for tips in the scene, the refusal still leaves a line in the log.
    if (auto* tips = Find<FlyTipLink>()) {
        tips->ShowFlyTip(kTip, 2.0f);
    } else {
        engine().log().Info(std::string("tip: ") + std::string(kTip));
    }
    return false;
}

void DataCtrl::CoinChangeEvent() {
    if (auto* top = Find<TopBarLink>()) {
        top->UpdateCoin();
    }
    if (auto* employees = Find<EmployeeListLink>()) {
        employees->CoinChangeEvent();
    }
    if (auto* bugs = Find<BugListLink>()) {
        bugs->CoinChangeEvent();
    }
}

// The bug list is not told, since BugListLink has a call for gold changes only.
void DataCtrl::DiamondChangeEvent() {
    if (auto* top = Find<TopBarLink>()) {
        top->UpdateDiamond();
    }
    if (auto* employees = Find<EmployeeListLink>()) {
        employees->BugChangeEvent();
    }
}

void DataCtrl::SaveCoin(bool force) {
    float now = engine().clock().time();
    // After a save at 10.0 s, a call at 15.0 s is skipped (5 is not above 6) and one at 16.5 s
    // writes. A skipped save is not queued; the amount waits for the next call past the limit or a
    // forced one. As saveCoinTime starts at 0, nothing unforced is written until the clock passes
    // 6.
    if (force || now - saveCoinTime > 6.0f) {
        engine().prefs().SetString(UConst::Key_CoinCount, goldCount.ToString());
        saveCoinTime = now;
        engine().log().Info("save coin-------- : " + SecondsText(now));
    }
}

void DataCtrl::SaveDiamond(bool force) {
    float now = engine().clock().time();
    // Bugs have their own timer, so a recent gold save does not hold this one back.
    if (force || now - saveDiamondTime > 6.0f) {
        engine().prefs().SetString(UConst::Key_DiamondCount, bugCount.ToString());
        saveDiamondTime = now;
        engine().log().Info("save diamond-------- :" + SecondsText(now));
    }
}

// Skill points ----------------------------------------------------------------------------------------

void DataCtrl::AddSkillPoint(int count) {
    skillPointCount += count;
    // Skill points are written at once, without the throttle used for the currencies.
    engine().prefs().SetInt(UConst::Key_PhoneSkillPoint, skillPointCount);
}

bool DataCtrl::UseSkillPoint(int count) {
    if (skillPointCount < count) {
        return false;
    }
    skillPointCount -= count;
    engine().prefs().SetInt(UConst::Key_PhoneSkillPoint, skillPointCount);
    return true;
}

// Achievements ----------------------------------------------------------------------------------------

void DataCtrl::AddAchCount(AchType at, int count) {
    AchPlayerData* ach = GetAchPlayerData(at);
    // A count is dropped when no record has this type, as before InitData builds the list, or once
    // isGet is set.
    if (ach != nullptr && !ach->isGet) {
        ach->AddAchCount(count);
    }
}

void DataCtrl::AddAchCount(AchType at, const BigNumber& count) {
    AchPlayerData* ach = GetAchPlayerData(at);
    if (ach != nullptr && !ach->isGet) {
        ach->AddAchCount(count);
    }
}

void DataCtrl::SaveAchData() {
    for (auto& ach : achDataList) {
        ach->SaveAchData();
    }
}

// Boosts ----------------------------------------------------------------------------------------------

void DataCtrl::AddAutoDripTime(int adTime) {
    // Time stacks: 100 s left plus 180 gives 280. If the boost is already running the speeds are
    // right as they are, so only the counter moves.
    autoDripTime += adTime;
    if (autoDrip) {
        return;
    }
    // The flag is set before the recompute because final speeds depend on it; the board and the
    // list follow, once the records hold the new speeds.
    autoDrip = true;
    UpdateAllPlayerFinalSpeed();
    if (auto* field = board()) {
        field->UpdateAllPlayerSpeed();
    }
    if (auto* employees = Find<EmployeeListLink>(); employees != nullptr && employees->IsShown()) {
        employees->UpdateAllItems();
    }
}

void DataCtrl::AddDoubleAttackTime(int adTime) {
    doubleAttackTime += adTime;
    if (doubleAttack) {
        return;
    }
    // Same order as for auto drip, but the board is not called: BoardLink deals with player speeds
    // only.
    doubleAttack = true;
    UpdateAllBugFinalValue();
    if (auto* bugs = Find<BugListLink>(); bugs != nullptr && bugs->IsShown()) {
        bugs->UpdateAllItems();
    }
}

void DataCtrl::UpdateAutoDripTime() {
    if (!autoDrip) {
        return;
    }
    --autoDripTime;
    // A boost of 180 ends on the 180th call. The flag is cleared first so that the recompute gives
    // the speeds without the boost.
    if (autoDripTime <= 0) {
        autoDrip = false;
        UpdateAllPlayerFinalSpeed();
        if (auto* field = board()) {
            field->UpdateAllPlayerSpeed();
        }
        if (auto* employees = Find<EmployeeListLink>(); employees != nullptr && employees->IsShown()) {
            employees->UpdateAllItems();
        }
    }
    // Runs on the ending tick too, so the button also gets refreshed after the boost has gone off.
    if (auto* bottom = Find<BottomBarLink>()) {
        bottom->UpdateAutoDripBtnText();
    }
}

void DataCtrl::UpdateDoubleAttackTime() {
    if (!doubleAttack) {
        return;
    }
    --doubleAttackTime;
    if (doubleAttackTime <= 0) {
        doubleAttack = false;
        UpdateAllBugFinalValue();
        if (auto* bugs = Find<BugListLink>(); bugs != nullptr && bugs->IsShown()) {
            bugs->UpdateAllItems();
        }
    }
    if (auto* bottom = Find<BottomBarLink>()) {
        bottom->UpdateDoubleAttackBtnText();
    }
}

void DataCtrl::SaveAutoDripTime() {
    // Only the seconds are saved; InitData derives the flag from them being above 0.
    engine().prefs().SetInt(UConst::Key_AutoDripTime, autoDripTime);
}

void DataCtrl::SaveDoubleAttackTime() {
    engine().prefs().SetInt(UConst::Key_DoubleAttackTime, doubleAttackTime);
}

void DataCtrl::UpdateAllPlayerFinalSpeed() {
    for (auto& p : playerDataList) {
        p->UpdateFinalSpeed();
    }
}

void DataCtrl::UpdateAllBugFinalValue() {
    for (auto& b : bugDataList) {
        b->UpdateFinalBugValue();
    }
}

// Lookups ---------------------------------------------------------------------------------------------

const PhoneDBData* DataCtrl::GetPhoneDBData(int id) const {
    // The list is null until InitData, and stays so without tables. A returned row points into the
    // table assets and is not a copy.
    if (phoneDBDataList == nullptr) {
        return nullptr;
    }
    for (const auto& row : *phoneDBDataList) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}

BugData* DataCtrl::GetBugData(BugType bt) {
    for (auto& b : bugDataList) {
        if (b->dbData->BUGTYPE == bt) {
            return b.get();
        }
    }
    return nullptr;
}

AchPlayerData* DataCtrl::GetAchPlayerData(AchType at) {
    for (auto& a : achDataList) {
        if (a->dbData->ACHTYPE == at) {
            return a.get();
        }
    }
    return nullptr;
}

// Loading and the terminal upgrade ---------------------------------------------------------------------

void DataCtrl::InitData() {
    // The record lists are appended to, never cleared, so a second call would duplicate the
    // records.
    auto& prefs = engine().prefs();
    if (tables != nullptr) {
        playerDBDataList = &playerDB->dataList;
        bugDBDataList = &bugDB->dataList;
        phoneDBDataList = &phoneDB->dataList;
        achDBDataList = &achDB->dataList;
        phoneSkillDBDataList = &phoneSkillDB->dataList;
    } else {
        engine().log().Error("DataCtrl has no tables; the game starts without employees, bugs or terminals");
    }

    // Skill effects and boost flags come first: speeds and values are computed from them.
    if (phoneSkillDBDataList != nullptr) {
        for (const auto& row : *phoneSkillDBDataList) {
            phoneSkillDataList.push_back(std::make_unique<PhoneSkillData>(*this, row));
        }
    }
    autoDripTime = prefs.GetInt(UConst::Key_AutoDripTime, 0);
    autoDrip = autoDripTime > 0;
    if (auto* bottom = Find<BottomBarLink>()) {
        bottom->UpdateAutoDripBtnText();
    }
    doubleAttackTime = prefs.GetInt(UConst::Key_DoubleAttackTime, 0);
    doubleAttack = doubleAttackTime > 0;
    if (auto* bottom = Find<BottomBarLink>()) {
        bottom->UpdateDoubleAttackBtnText();
    }

    // Without tables the list pointers are still null, so these loops are skipped and the record
    // lists stay empty while the saved amounts below still load.
    if (playerDBDataList != nullptr) {
        for (const auto& row : *playerDBDataList) {
            playerDataList.push_back(std::make_unique<PlayerData>(*this, row));
        }
    }
    if (bugDBDataList != nullptr) {
        for (const auto& row : *bugDBDataList) {
            bugDataList.push_back(std::make_unique<BugData>(*this, row));
        }
    }
    // Achievements exist before the terminal is counted.
    if (achDBDataList != nullptr) {
        for (const auto& row : *achDBDataList) {
            achDataList.push_back(std::make_unique<AchPlayerData>(*this, row));
        }
    }

    goldCount = ParseOrZero(prefs.GetString(UConst::Key_CoinCount, "0"));
    bugCount = ParseOrZero(prefs.GetString(UConst::Key_DiamondCount, "0"));
    skillPointCount = prefs.GetInt(UConst::Key_PhoneSkillPoint, 0);
    // A fresh save starts on the terminal with Id 1.
    curPhoneId = prefs.GetInt(UConst::Key_CurPhone, 1);
    LoadCurrentPhone();

    uiTopPosY = prefs.GetInt(UConst::Key_UITopPosY, 0);
    if (auto* root = Find<ScreenRootLink>()) {
        root->UpdateTopUIRoot(uiTopPosY);
    }
    if (auto* top = Find<TopBarLink>()) {
        top->UpdateCoin();
        top->UpdateDiamond();
    }
    // Set before the controller is called, so that the offline check finds the store marked as
    // loaded with records, currencies and terminal in place.
    playerDataInit = true;
    if (auto* controller = Find<ControllerLink>()) {
        controller->CheckOfflineTime();
    }
}

void DataCtrl::LoadCurrentPhone() {
    curPhoneDBdata = GetPhoneDBData(curPhoneId);
    // The id itself is passed as the count, not 1, and this happens even when the table has no
    // such row.
    AddAchCount(AchType::PhoneCount, curPhoneId);
    if (curPhoneDBdata == nullptr) {
        // A save pointing past the table: no thresholds rather than a crash.
        engine().log().Error("no terminal row with Id " + std::to_string(curPhoneId));
        nextPhoneBugCost = BigNumber();
        nextPhoneGoldCost = BigNumber();
        return;
    }
    // The price of the next terminal stands in the current terminal's row, not in the row of the
    // next one.
    nextPhoneBugCost = ParseOrZero(curPhoneDBdata->Unlockcostbug);
    nextPhoneGoldCost = ParseOrZero(curPhoneDBdata->Unlockcostgold);
}

void DataCtrl::SaveTopPosY(int pos) {
    if (pos == uiTopPosY) {
        return;
    }
    engine().log().Error("save top pos y ");
    uiTopPosY = pos;
    engine().prefs().SetInt(UConst::Key_UITopPosY, uiTopPosY);
}

bool DataCtrl::NextPhoneResetData() {
    // Kept aside because LoadCurrentPhone replaces curPhoneDBdata, while the skill points come
    // from the terminal being left: going from 3 to 4 grants the points of row 3.
    const PhoneDBData* leaving = curPhoneDBdata;
    // Both checks come before any change, so a refusal leaves the store as it was.
    if (leaving == nullptr || GetPhoneDBData(curPhoneId + 1) == nullptr) {
        engine().log().Error("terminal upgrade refused: there is no terminal after " +
                             std::to_string(curPhoneId));
        return false;
    }
    // Must precede LoadCurrentPhone, which looks the row up by curPhoneId.
    ++curPhoneId;
    AddSkillPoint(leaving->Skillpoint);
    LoadCurrentPhone();
    engine().prefs().SetInt(UConst::Key_CurPhone, curPhoneId);

    goldCount = BigNumber();
    bugCount = BigNumber();
    // Only the top bar is refreshed here; the change events would also reach the lists, whose
    // records are not reset until the loops below.
    if (auto* top = Find<TopBarLink>()) {
        top->UpdateCoin();
        top->UpdateDiamond();
    }
    // Forced, because a throttled save could be skipped and leave the old amounts stored beside
    // the new terminal id.
    SaveCoin(true);
    SaveDiamond(true);

    // Only employees and bug kinds are reset. Phone skills, achievements and running boosts carry
    // over to the next terminal.
    for (auto& p : playerDataList) {
        p->NextPhoneReset();
    }
    for (auto& b : bugDataList) {
        b->NextPhoneReset();
    }
    return true;
}

void DataCtrl::SaveOnLeaving(const char* logLine) {
    // Forced, since there may be no later call to catch up on a throttled save. The boost seconds
    // are written here too, as neither adding time nor the count-down stores them.
    SaveCoin(true);
    SaveDiamond(true);
    SaveAchData();
    SaveAutoDripTime();
    SaveDoubleAttackTime();
    engine().log().Info(logLine);
}

void DataCtrl::OnApplicationPause(bool paused) {
    // Resuming needs no work here: the state is still in memory.
    if (paused) {
        SaveOnLeaving("save coin pause");
    }
}

void DataCtrl::OnApplicationQuit() {
    SaveOnLeaving("save coin Quit");
}
