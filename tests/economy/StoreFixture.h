#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/DataCtrl.h"
#include "economy/EnumNames.h"
#include "economy/StoreLinks.h"
#include "economy/tables/BalanceTables.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestEngine.h"

namespace store_testing {

/// A float as the shortest text that reads back the same ("3.3", "6.6"), for readable expectations.
inline std::string Text(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

/// Every call the store makes on the fakes, in order: "Receiver.Method" or "Receiver.Method(args)".
struct Journal {
    std::vector<std::string> calls;
    /// Runs right after a call is written, so a test can look at the store as the receiver saw it.
    std::function<void(const std::string&)> spy;

    void Write(std::string call) {
        calls.push_back(std::move(call));
        if (spy) {
            spy(calls.back());
        }
    }
    int Count(std::string_view call) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
};

class Fake : public mirevo::Component {
public:
    explicit Fake(Journal& journal) : journal_(&journal) {}

protected:
    void Note(std::string call) { journal_->Write(std::move(call)); }

private:
    Journal* journal_;
};

class FakeTopBar : public Fake, public TopBarLink {
public:
    using Fake::Fake;
    void UpdateCoin() override { Note("TopBar.UpdateCoin"); }
    void UpdateDiamond() override { Note("TopBar.UpdateDiamond"); }
};

class FakeEmployeeList : public Fake, public EmployeeListLink {
public:
    using Fake::Fake;
    void CoinChangeEvent() override { Note("EmployeeList.CoinChangeEvent"); }
    void BugChangeEvent() override { Note("EmployeeList.BugChangeEvent"); }
    bool IsShown() const override { return shown; }
    void UpdateAllItems() override { Note("EmployeeList.UpdateAllItems"); }
    bool shown = false;
};

class FakeBugList : public Fake, public BugListLink {
public:
    using Fake::Fake;
    void CoinChangeEvent() override { Note("BugList.CoinChangeEvent"); }
    bool IsShown() const override { return shown; }
    void UpdateAllItems() override { Note("BugList.UpdateAllItems"); }
    bool shown = false;
};

class FakeBottomBar : public Fake, public BottomBarLink {
public:
    using Fake::Fake;
    void UpdateAutoDripBtnText() override { Note("BottomBar.UpdateAutoDripBtnText"); }
    void UpdateDoubleAttackBtnText() override { Note("BottomBar.UpdateDoubleAttackBtnText"); }
};

class FakeScreenRoot : public Fake, public ScreenRootLink {
public:
    using Fake::Fake;
    void UpdateTopUIRoot(int topPosY) override {
        Note("ScreenRoot.UpdateTopUIRoot(" + std::to_string(topPosY) + ")");
    }
};

class FakeAchScreen : public Fake, public AchScreenLink {
public:
    using Fake::Fake;
    bool IsShown() const override { return shown; }
    bool shown = false;
};

class FakeBoard : public Fake, public BoardLink {
public:
    using Fake::Fake;
    void UpdateAllPlayerSpeed() override { Note("Board.UpdateAllPlayerSpeed"); }
    void UpdatePlayerSpeed(PlayerType pt) override {
        Note("Board.UpdatePlayerSpeed(" + std::string(ToString(pt)) + ")");
    }
};

class FakeController : public Fake, public ControllerLink {
public:
    using Fake::Fake;
    void CheckOfflineTime() override { Note("Controller.CheckOfflineTime"); }
};

class FakeFlyTip : public Fake, public FlyTipLink {
public:
    using Fake::Fake;
    void ShowFlyTip(std::string_view text, float seconds) override {
        Note("FlyTip.ShowFlyTip(" + std::string(text) + ", " + Text(seconds) + ")");
    }
};

class FakeBugRow : public Fake, public BugRowLink {
public:
    using Fake::Fake;
    void UpdateItem() override { Note("BugRow.UpdateItem"); }
};

class FakeAchRow : public Fake, public AchRowLink {
public:
    using Fake::Fake;
    void UpdateAchCount() override { Note("AchRow.UpdateAchCount"); }
};

/// The rows the store's tables are made of; a test edits them before loading. An absent list stands for
/// a table asset whose row array is missing.
struct TableRows {
    std::optional<std::vector<PlayerDBData>> players;
    std::optional<std::vector<BugDBData>> bugs;
    std::optional<std::vector<PhoneDBData>> phones;
    std::optional<std::vector<PhoneSkillDBData>> skills;
    std::optional<std::vector<AchDBData>> achs;
};

/// Small tables with round numbers. Ids differ from list positions so a key written by position shows.
/// Employees: Tap 101, Programmer 102 (base speed 2, +0.1 per level, price 100 × 1.1 per level), QA 103.
/// Bugs: Normal 201 (value 10 + 5 per level, price 50 × 1.2), RunTime 202. Terminals 1 to 3 (gold 1K / 5K
/// / 1M, bugs 20 / 50 / 100, skill points 2 / 3 / 4). Skills 301 to 306, one per kind. Achievements 401 to
/// 408, one per kind, and 409: a second GoldCount row with a tiny target.
inline TableRows SmallTables() {
    TableRows rows;
    rows.players = std::vector<PlayerDBData>{
        {101, PlayerType::Tap, "0", 2.0f, 0.1f, "100", 1.1f, 100, BugType::Normal, "Tap", ""},
        {102, PlayerType::Programmer, "5", 2.0f, 0.1f, "100", 1.1f, 100, BugType::Normal, "Programmer", ""},
        {103, PlayerType::QA, "20", 3.0f, 0.2f, "1K", 1.2f, 50, BugType::RunTime, "QA", ""},
    };
    // Valueaddmulti is set so that a formula reading it would show.
    rows.bugs = std::vector<BugDBData>{
        {201, BugType::Normal, "10", 5, 3.0f, "50", 1.2f, "Normal", ""},
        {202, BugType::RunTime, "1K", 100, 3.0f, "5K", 1.5f, "RunTime", ""},
    };
    rows.phones = std::vector<PhoneDBData>{
        {1, PhoneType::Phone1, "", "1K", "20", 2, "first"},
        {2, PhoneType::Phone2, "", "5K", "50", 3, "second"},
        {3, PhoneType::Phone3, "", "1M", "100", 4, "third"},
    };
    rows.skills = std::vector<PhoneSkillDBData>{
        {301, PhoneSkillType::MoveSpeed, "", 1, 2, 0.05f, 10},
        {302, PhoneSkillType::BugValue, "", 1, 1, 0.1f, 10},
        {303, PhoneSkillType::OfflineReward, "", 2, 2, 0.1f, 5},
        {304, PhoneSkillType::ClickCount, "", 1, 1, 0.5f, 6},
        {305, PhoneSkillType::MoveSpeedDoubleTime, "", 1, 1, 30.0f, 5},
        {306, PhoneSkillType::BugValueDoubleTime, "", 1, 1, 60.0f, 5},
    };
    rows.achs = std::vector<AchDBData>{
        {401, AchType::PhoneCount, "3", ""}, {402, AchType::ClickCount, "100", ""},
        {403, AchType::BugCount, "100", ""}, {404, AchType::PlayerLevelUp, "2", ""},
        {405, AchType::BugLevelUp, "5", ""}, {406, AchType::OfflineTime, "1", ""},
        {407, AchType::AdCount, "1", ""},    {408, AchType::GoldCount, "1K", ""},
        {409, AchType::GoldCount, "10", ""},
    };
    return rows;
}

template <typename Row>
void Fill(TableAsset<Row>& asset, const std::optional<std::vector<Row>>& rows) {
    asset.dataArray = rows;
    asset.OnEnable();
}

/// Enabled table assets holding `rows`, as the scene hands them to the store.
inline std::unique_ptr<BalanceTables> BuildTables(const TableRows& rows) {
    auto tables = std::make_unique<BalanceTables>();
    Fill(tables->playerDB, rows.players);
    Fill(tables->bugDB, rows.bugs);
    Fill(tables->phoneDB, rows.phones);
    Fill(tables->phoneSkillDB, rows.skills);
    Fill(tables->achDB, rows.achs);
    return tables;
}

/// A fresh engine and save per test; a game scene holding one recording fake of every link and a store on
/// the tables of `rows`.
class StoreTest : public ::testing::Test {
public:
    /// Builds the scene and the store without loading it.
    DataCtrl& Create() {
        mirevo::Scene& scene = t->CreateScene("Game");
        t->SetActiveScene(scene);
        mirevo::SceneObject& screens = scene.CreateObject("Fakes");
        topBar = &screens.AddComponent<FakeTopBar>(journal);
        employeeList = &screens.AddComponent<FakeEmployeeList>(journal);
        bugList = &screens.AddComponent<FakeBugList>(journal);
        bottomBar = &screens.AddComponent<FakeBottomBar>(journal);
        screenRoot = &screens.AddComponent<FakeScreenRoot>(journal);
        achScreen = &screens.AddComponent<FakeAchScreen>(journal);
        board = &screens.AddComponent<FakeBoard>(journal);
        controller = &screens.AddComponent<FakeController>(journal);
        flyTip = &screens.AddComponent<FakeFlyTip>(journal);
        bugRow = &screens.AddComponent<FakeBugRow>(journal);
        achRow = &screens.AddComponent<FakeAchRow>(journal);
        store = &scene.CreateObject("DataCtrl").AddComponent<DataCtrl>();
        store->SetTables(BuildTables(rows));
        return *store;
    }

    /// Builds and loads the store; the journal then starts empty.
    DataCtrl& Load() {
        Create().InitData();
        journal.calls.clear();
        return *store;
    }

    /// Restarts the engine on the same save, as a new run of the game, and loads a fresh scene and store.
    DataCtrl& Reload() {
        store = nullptr;
        t.Restart();
        return Load();
    }

    /// Starts over with an empty save and a new engine, for the next case of a table.
    void Fresh() {
        prefs().DeleteAll();
        store = nullptr;
        journal = Journal();
        t.Restart();
    }

    mirevo::PreferenceStore& prefs() { return t->prefs(); }

    PlayerData& Player(PlayerType pt) {
        for (auto& p : store->playerDataList) {
            if (p->dbData->PLAYERTYPE == pt) {
                return *p;
            }
        }
        ADD_FAILURE() << "no employee record " << ToString(pt);
        return *store->playerDataList.front();
    }
    BugData& Bug(BugType bt) {
        BugData* b = store->GetBugData(bt);
        EXPECT_NE(b, nullptr) << "no bug record " << ToString(bt);
        return b != nullptr ? *b : *store->bugDataList.front();
    }
    PhoneSkillData& Skill(PhoneSkillType st) {
        for (auto& s : store->phoneSkillDataList) {
            if (s->dbData->PHONESKILLTYPE == st) {
                return *s;
            }
        }
        ADD_FAILURE() << "no skill record " << ToString(st);
        return *store->phoneSkillDataList.front();
    }
    AchPlayerData& Ach(AchType at) {
        AchPlayerData* a = store->GetAchPlayerData(at);
        EXPECT_NE(a, nullptr) << "no achievement record " << ToString(at);
        return a != nullptr ? *a : *store->achDataList.front();
    }

    mirevo::testing::TestEngine t;
    TableRows rows = SmallTables();
    Journal journal;
    // Valid from Create until the next Reload.
    DataCtrl* store = nullptr;
    FakeTopBar* topBar = nullptr;
    FakeEmployeeList* employeeList = nullptr;
    FakeBugList* bugList = nullptr;
    FakeBottomBar* bottomBar = nullptr;
    FakeScreenRoot* screenRoot = nullptr;
    FakeAchScreen* achScreen = nullptr;
    FakeBoard* board = nullptr;
    FakeController* controller = nullptr;
    FakeFlyTip* flyTip = nullptr;
    FakeBugRow* bugRow = nullptr;
    FakeAchRow* achRow = nullptr;
};

}  // namespace store_testing
