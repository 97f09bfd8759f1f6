/*
 * Tests the store that holds the player's currencies, boosts, terminal and upgrade records,
 * running it against a preference store and fake screens. A test loads the store, changes it and
 * then checks three things: the values in memory, the keys written to the save, and the journal of
 * calls the screens received, whose order counts. Saves depend on the game clock, which the tests
 * advance by hand. Expected numbers come from the fixture's small row tables.
 */
#include "economy/DataCtrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/EconomyJson.h"
#include "tests/economy/StoreFixture.h"

namespace store_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DataCtrlTest = StoreTest;

/// Log lines that start with "save", in order.
std::vector<std::string> SaveLines(mirevo::testing::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.text.rfind("save", 0) == 0) {
            out.push_back(line.text);
        }
    }
    return out;
}

// With no saved keys, the whole state comes from defaults and the first rows. The test then checks
// the field names of the JSON dump, so renaming a key there breaks it.
TEST_F(DataCtrlTest, FreshInstallStartsEmptyOnTheFirstTerminal) {
    nlohmann::ordered_json j = EconomyJson(Load());
    EXPECT_EQ(j["goldCount"], "0.00");
    EXPECT_EQ(j["bugCount"], "0.00");
    EXPECT_EQ(j["curPhoneId"], 1);
    EXPECT_EQ(j["skillPointCount"], 0);
    EXPECT_EQ(j["autoDrip"], false);
    EXPECT_EQ(j["autoDripTime"], 0);
    EXPECT_EQ(j["doubleAttack"], false);
    EXPECT_EQ(j["doubleAttackTime"], 0);
    EXPECT_EQ(j["clickBugCount"], 1);
    EXPECT_EQ(j["uiTopPosY"], 0);
    EXPECT_EQ(j["nextPhoneGoldCost"], "1K");
    EXPECT_EQ(j["nextPhoneBugCost"], "20.00");
    EXPECT_EQ(j["playerDataInit"], true);
    // Compares addresses: the current terminal points into the row list and is not a copy, so the
    // list must not be reallocated while the pointer is in use.
    EXPECT_EQ(store->curPhoneDBdata, &store->phoneDBDataList->front());
    // The terminal owned from the start already counts as one.
    EXPECT_EQ(Ach(AchType::PhoneCount).curCount.ToString(), "1.00");

    for (const char* key : {"goldCount", "bugCount", "skillPointCount", "curPhoneId", "nextPhoneGoldCost",
                            "nextPhoneBugCost", "clickBugCount", "autoDrip", "autoDripTime", "doubleAttack",
                            "doubleAttackTime", "uiTopPosY", "skillEffectData", "playerDataInit",
                            "playerDataList", "bugDataList", "phoneSkillDataList", "achDataList"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    for (const char* key :
         {"speedAdd", "bugValueAdd", "offlineReward", "clickCount", "speedTimeAdd", "bugValueTimeAdd"}) {
        EXPECT_TRUE(j["skillEffectData"].contains(key)) << key;
    }
    struct Record {
        const char* list;
        std::vector<const char*> keys;
    } records[] = {
        {"playerDataList",
         {"Id", "PLAYERTYPE", "id", "level", "unlockCost", "speed", "finalSpeed", "finalSpeedSqr",
          "levelUpCost", "baseLevelUpCost", "isOpen", "bugCount"}},
        {"bugDataList",
         {"Id", "BUGTYPE", "id", "level", "bugValue", "finalBugValue", "baseBugValue", "baseUpCost", "upCost",
          "isOpen", "bugUIItem"}},
        {"phoneSkillDataList", {"Id", "PHONESKILLTYPE", "curLevel", "curValue", "baseValue", "cost"}},
        {"achDataList", {"Id", "ACHTYPE", "curCount", "targetCount", "isGet", "achUIItem"}},
    };
    for (const auto& r : records) {
        // Stops before the [0] below, which needs at least one record.
        ASSERT_FALSE(j[r.list].empty()) << r.list;
        for (const char* key : r.keys) {
            EXPECT_TRUE(j[r.list][0].contains(key)) << r.list << "." << key;
        }
    }
    // Records come in row order, each with its own row.
    EXPECT_EQ(j["playerDataList"][1]["Id"], 102);
    EXPECT_EQ(j["playerDataList"][1]["PLAYERTYPE"], "Programmer");
    EXPECT_EQ(j["achDataList"].size(), 9u);
}

// Both overloads must behave alike: 0.3 at magnitude 1 and the whole number 300 are the same
// amount. Crediting twice shows that the screens are refreshed on every credit, unlike the save,
// which is held back by a clock.
TEST_F(DataCtrlTest, CreditingGoldCountsItThenRefreshesTopBarAndBothLists) {
    struct Case {
        const char* name;
        std::function<void(DataCtrl&)> credit;
    } cases[] = {
        {"big number", [](DataCtrl& s) { s.AddCoin(BigNumber(0.3, 1)); }},
        {"whole number", [](DataCtrl& s) { s.AddCoin(300); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load();
        c.credit(*store);
        c.credit(*store);
        EXPECT_EQ(store->goldCount.ToString(), "600.00");
        EXPECT_EQ(Ach(AchType::GoldCount).curCount.ToString(), "600.00");
        EXPECT_THAT(journal.calls, ElementsAre("TopBar.UpdateCoin", "EmployeeList.CoinChangeEvent",
                                               "BugList.CoinChangeEvent", "TopBar.UpdateCoin",
                                               "EmployeeList.CoinChangeEvent", "BugList.CoinChangeEvent"));
    }
}

// A refused purchase leaves no trace: the balance, the screens and the set of saved keys stay as
// they were. A price equal to the balance is accepted.
TEST_F(DataCtrlTest, SpendingGoldNeedsTheWholePrice) {
    Load();
    store->AddCoin(250);
    journal.calls.clear();
    // Compared after the refusal, to show that the failed attempt wrote no new key.
    std::vector<std::string> keysBefore = prefs().Keys();

    EXPECT_FALSE(store->UseCoin(BigNumber(250.01)));
    EXPECT_EQ(store->goldCount.ToString(), "250.00");
    EXPECT_THAT(journal.calls, IsEmpty());
    EXPECT_EQ(prefs().Keys(), keysBefore);

    EXPECT_TRUE(store->UseCoin(BigNumber(250)));
    EXPECT_EQ(store->goldCount.ToString(), "0.00");
    EXPECT_THAT(journal.calls,
                ElementsAre("TopBar.UpdateCoin", "EmployeeList.CoinChangeEvent", "BugList.CoinChangeEvent"));
    // Spending is no gold earned.
    EXPECT_EQ(Ach(AchType::GoldCount).curCount.ToString(), "250.00");
}

// Methods and save keys say "diamond" for the currency the fields call bugCount. Unlike gold, a
// refusal here is not silent: it shows a tip, and that is the single call made.
TEST_F(DataCtrlTest, BugsPayInFullOrShowATip) {
    Load();
    store->AddDiamond(3);
    journal.calls.clear();
    EXPECT_FALSE(store->UseDiamond(BigNumber(4)));
    EXPECT_EQ(store->bugCount.ToString(), "3.00");
    EXPECT_THAT(journal.calls, ElementsAre("FlyTip.ShowFlyTip(BUG不足……, 2)"));

    journal.calls.clear();
    EXPECT_TRUE(store->UseDiamond(BigNumber(3)));
    EXPECT_EQ(store->bugCount.ToString(), "0.00");
    EXPECT_THAT(journal.calls, ElementsAre("TopBar.UpdateDiamond", "EmployeeList.BugChangeEvent"));
}

TEST_F(DataCtrlTest, AddingBugsCountsNoAchievement) {
    Load();
    store->AddDiamond(7);
    EXPECT_EQ(store->bugCount.ToString(), "7.00");
    EXPECT_THAT(journal.calls, ElementsAre("TopBar.UpdateDiamond", "EmployeeList.BugChangeEvent"));
    for (const auto& a : store->achDataList) {
        // The terminal count starts at 1, so it is left out of the check for zeros.
        if (a->dbData->ACHTYPE != AchType::PhoneCount) {
            EXPECT_EQ(a->curCount.ToString(), "0.00") << a->dbData->Id;
        }
    }
}

// Skill points skip the delay that applies to gold and bugs; a change is in the save at once.
TEST_F(DataCtrlTest, SkillPointsAreSavedOnEveryChangeAndNeverGoNegative) {
    Load();
    store->AddSkillPoint(3);
    EXPECT_EQ(prefs().GetInt("skillPoint"), 3);
    EXPECT_FALSE(store->UseSkillPoint(4));
    EXPECT_EQ(store->skillPointCount, 3);
    EXPECT_TRUE(store->UseSkillPoint(3));
    EXPECT_EQ(store->skillPointCount, 0);
    // The default of -1 tells a saved 0 from a missing key, which would otherwise both read as 0.
    EXPECT_EQ(prefs().GetInt("skillPoint", -1), 0);
}

// Gold and bugs are written on a change only when more than 6 s of game clock have passed since
// the last save. Each currency runs through the same steps: a change at 6 s is held back, one at
// 6.25 s is written, one at 12.25 s is held back again, and a forced save goes through at that
// same moment.
TEST_F(DataCtrlTest, CurrencySavesWaitSixSecondsOfGameClockUnlessForced) {
    struct Case {
        const char* key;
        const char* logLine;
        std::function<void(DataCtrl&)> change;
        std::function<void(DataCtrl&)> force;
    } cases[] = {
        {"coinCount", "save coin-------- : ", [](DataCtrl& s) { s.AddCoin(10); },
         [](DataCtrl& s) { s.SaveCoin(true); }},
        {"diamondCount", "save diamond-------- :", [](DataCtrl& s) { s.AddDiamond(10); },
         [](DataCtrl& s) { s.SaveDiamond(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Fresh();
        Load();
        // Quarter-second frames land on exactly 6 s: the save needs more than that.
        t.Run(6.0, 0.25);
        c.change(*store);
        EXPECT_FALSE(prefs().HasKey(c.key));
        EXPECT_EQ(t.log().Count(c.logLine), 0);

        // 0.25 is exact in binary, so the clock reaches 6 and 6.25 without rounding error and the
        // strict limit can be tested to the frame.
        t.Run(0.25, 0.25);
        c.change(*store);
        // The save holds the full balance, including the 10 that was held back before.
        EXPECT_EQ(prefs().GetString(c.key), "20.00");
        // The log line ends in the clock time of the save. The whole list is compared, so an extra
        // save would show.
        EXPECT_EQ(SaveLines(t.log()), std::vector<std::string>{c.logLine + std::string("6.25")});

        // The clock restarts at the save.
        t.Run(6.0, 0.25);
        // 12.25 - 6.25 is exactly 6 again, which is not enough.
        c.change(*store);
        EXPECT_EQ(prefs().GetString(c.key), "20.00");

        c.force(*store);
        EXPECT_EQ(prefs().GetString(c.key), "30.00");
        EXPECT_EQ(t.log().Count(c.logLine + std::string("12.25")), 1);
    }
}

// Leaving the game must write what the delay held back. Pause and quit run the same checks and
// differ only in the closing log line, which has to come after the gold and bug saves.
TEST_F(DataCtrlTest, PauseAndQuitSaveEverythingInOrder) {
    struct Case {
        const char* name;
        std::function<void(mirevo::Engine&)> leave;
        const char* lastLine;
    } cases[] = {
        {"pause", [](mirevo::Engine& e) { e.SetPaused(true); }, "save coin pause"},
        {"quit", [](mirevo::Engine& e) { e.Quit(); }, "save coin Quit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Load();
        t.Run(1.0, 0.25);
        store->AddCoin(1234);
        store->AddDiamond(3);
        store->AddAchCount(AchType::ClickCount, 4);
        store->AddAutoDripTime(180);
        store->AddDoubleAttackTime(90);
        // One tick takes the boost from 90 to 89, so the save must hold the remaining time and not
        // the time granted.
        store->UpdateDoubleAttackTime();
        // Only 1 s has passed, so the credit alone saved nothing; what is found below was written
        // on leaving.
        ASSERT_FALSE(prefs().HasKey("coinCount"));

        c.leave(t.engine());
        EXPECT_EQ(prefs().GetString("coinCount"), "1.23K");
        EXPECT_EQ(prefs().GetString("diamondCount"), "3.00");
        EXPECT_EQ(prefs().GetString("achCount402"), "4.00");
        // Gold earned is counted as an achievement in the same shortened text form: 1234 becomes
        // 1.23K.
        EXPECT_EQ(prefs().GetString("achCount408"), "1.23K");
        EXPECT_EQ(prefs().GetString("achCount401"), "1.00");
        EXPECT_EQ(prefs().GetInt("autoDripTime"), 180);
        EXPECT_EQ(prefs().GetInt("doubleAttackTime"), 89);
        EXPECT_EQ(SaveLines(t.log()),
                  (std::vector<std::string>{"save coin-------- : 1", "save diamond-------- :1", c.lastLine}));
    }
}

TEST_F(DataCtrlTest, ResumingSavesNothing) {
    Load();
    // This pause writes the empty balance, the "0.00" that must still be there at the end.
    t->SetPaused(true);
    store->AddCoin(5);
    // Drops the lines logged by the pause, leaving those of the resume.
    t.log().Clear();
    t->SetPaused(false);
    EXPECT_THAT(SaveLines(t.log()), IsEmpty());
    EXPECT_EQ(prefs().GetString("coinCount"), "0.00");
}

/// One of the two boosts, seen through the store.
struct Boost {
    const char* name;
    // Pointers to members let one test body run against either boost: the test calls
    // (s.*b.grant)(180) without knowing which it has.
    void (DataCtrl::*grant)(int);
    void (DataCtrl::*tick)();
    bool DataCtrl::*on;
    int DataCtrl::*remaining;
    /// The number the boost doubles: the Programmer's speed or the Normal bug's value.
    std::function<std::string(DataCtrl&)> effect;
    // The text of effect without the boost and with it, for records at level 1.
    std::string plain;
    std::string doubled;
    std::vector<std::string> granted;  ///< calls when a boost starts, with its list shown
    std::vector<std::string> ended;    ///< calls on the tick that ends it, with its list hidden
};

// The order inside the ended lists matters: the button refresh stands last, because a tick that
// does not end the boost makes just that call and the tests take it with back().
std::vector<Boost> Boosts() {
    return {
        {"speed",
         &DataCtrl::AddAutoDripTime,
         &DataCtrl::UpdateAutoDripTime,
         &DataCtrl::autoDrip,
         &DataCtrl::autoDripTime,
         [](DataCtrl& s) { return Text(s.playerDataList[1]->finalSpeed); },
         "2",
         "4",
         {"Board.UpdateAllPlayerSpeed", "EmployeeList.UpdateAllItems"},
         {"Board.UpdateAllPlayerSpeed", "BottomBar.UpdateAutoDripBtnText"}},
        {"value",
         &DataCtrl::AddDoubleAttackTime,
         &DataCtrl::UpdateDoubleAttackTime,
         &DataCtrl::doubleAttack,
         &DataCtrl::doubleAttackTime,
         [](DataCtrl& s) { return s.bugDataList[0]->finalBugValue.ToString(); },
         "10.00",
         "20.00",
         {"BugList.UpdateAllItems"},
         {"BottomBar.UpdateDoubleAttackBtnText"}},
    };
}

class BoostTest : public StoreTest, public ::testing::WithParamInterface<Boost> {};

// A second grant adds its seconds, 180 + 60 = 240, but must not double again: the speed stays at 4
// and does not become 8. As the numbers on screen do not change, no screen is called.
TEST_P(BoostTest, GrantingARunningBoostOnlyExtendsIt) {
    const Boost& b = GetParam();
    DataCtrl& s = Load();
    // With the lists shown, starting a boost refreshes them, which is what the granted lists
    // expect.
    employeeList->shown = true;
    bugList->shown = true;
    (s.*b.grant)(180);
    EXPECT_TRUE(s.*b.on);
    EXPECT_EQ(s.*b.remaining, 180);
    EXPECT_EQ(b.effect(*store), b.doubled);
    EXPECT_EQ(journal.calls, b.granted);

    journal.calls.clear();
    (s.*b.grant)(60);
    EXPECT_EQ(s.*b.remaining, 240);
    EXPECT_EQ(b.effect(*store), b.doubled);
    EXPECT_THAT(journal.calls, IsEmpty());
}

// Lists are left hidden here, so the calls match ended. From 2 s the first tick refreshes just the
// button, and the second reaches zero, switches the boost off and restores the plain number.
TEST_P(BoostTest, CountDownRefreshesTheButtonEveryTickAndEndsAtZero) {
    const Boost& b = GetParam();
    DataCtrl& s = Load();
    (s.*b.grant)(2);
    journal.calls.clear();

    (s.*b.tick)();
    EXPECT_TRUE(s.*b.on);
    EXPECT_EQ(s.*b.remaining, 1);
    EXPECT_EQ(b.effect(*store), b.doubled);
    // Must hold before element 0 is read.
    ASSERT_EQ(journal.calls.size(), 1u);
    EXPECT_EQ(journal.calls[0], b.ended.back());

    journal.calls.clear();
    (s.*b.tick)();
    EXPECT_FALSE(s.*b.on);
    EXPECT_EQ(s.*b.remaining, 0);
    EXPECT_EQ(b.effect(*store), b.plain);
    EXPECT_EQ(journal.calls, b.ended);

    // A tick without a running boost does nothing, so the time cannot drop below zero.
    journal.calls.clear();
    (s.*b.tick)();
    EXPECT_EQ(s.*b.remaining, 0);
    EXPECT_THAT(journal.calls, IsEmpty());
}

// Boost time goes down by ticks, not by real time: three ticks leave 177, and an hour on pause
// takes nothing off.
TEST_P(BoostTest, BoostSurvivesAnHourOfPauseAndARestart) {
    const Boost& b = GetParam();
    DataCtrl& s = Load();
    (s.*b.grant)(180);
    for (int i = 0; i < 3; ++i) {
        (s.*b.tick)();
    }
    t->SetPaused(true);
    t.Run(3600.0);
    t->SetPaused(false);
    EXPECT_EQ(s.*b.remaining, 177);

    // Pausing writes the remaining time, which the reloaded store then reads. From here on the
    // test uses again instead of s.
    t->SetPaused(true);
    DataCtrl& again = Reload();
    EXPECT_TRUE(again.*b.on);
    EXPECT_EQ(again.*b.remaining, 177);
    EXPECT_EQ(b.effect(*store), b.doubled);
}

INSTANTIATE_TEST_SUITE_P(DataCtrl, BoostTest, ::testing::ValuesIn(Boosts()),
                         [](const ::testing::TestParamInfo<Boost>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // limited to letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Fills the save first, then records what the store looks like at each outgoing call. Skill
// effects and boosts have to be read before the player records, because the final speeds are
// computed from them, and the offline check comes last, when the store is complete.
TEST_F(DataCtrlTest, LoadingReadsEffectsAndBoostsBeforeSpeedsAndChecksTheAbsenceLast) {
    prefs().SetInt("phoneSkillc301", 2);
    prefs().SetInt("playerLevel102", 11);
    prefs().SetInt("playOpen102", 1);
    prefs().SetInt("bugLevel201", 10);
    prefs().SetInt("bugOpen201", 1);
    prefs().SetInt("autoDripTime", 50);
    prefs().SetInt("doubleAttackTime", 40);
    prefs().SetString("coinCount", "12.5K");
    prefs().SetString("diamondCount", "40");
    prefs().SetInt("skillPoint", 3);
    prefs().SetInt("curPhone", 2);
    prefs().SetInt("topUIy", 40);
    prefs().SetString("achCount404", "1");

    // Creating and loading are separate steps here, so that the spy is in place before the first
    // call of the load.
    DataCtrl& s = Create();
    // What each receiver sees of the store when it is called.
    std::vector<std::string> seen;
    journal.spy = [&](const std::string& call) {
        seen.push_back(call + " players=" + std::to_string(s.playerDataList.size()) + " speedAdd=" +
                       Text(s.skillEffectData.speedAdd) + " drip=" + std::to_string(s.autoDripTime) +
                       " attack=" + std::to_string(s.doubleAttackTime) + " gold=" + s.goldCount.ToString() +
                       " phone=" + s.nextPhoneGoldCost.ToString() + "/" + s.nextPhoneBugCost.ToString() +
                       " top=" + std::to_string(s.uiTopPosY) + " init=" + std::to_string(s.playerDataInit));
    };
    s.InitData();
    // At the first call the value boost is still 0 and there are no players. The top bar is
    // refreshed once balances and prices are known, and playerDataInit turns true just before the
    // offline check.
    EXPECT_THAT(seen,
                ElementsAre("BottomBar.UpdateAutoDripBtnText players=0 speedAdd=0.1 drip=50 attack=0 "
                            "gold=0.00 phone=0.00/0.00 top=0 init=0",
                            "BottomBar.UpdateDoubleAttackBtnText players=0 speedAdd=0.1 drip=50 attack=40 "
                            "gold=0.00 phone=0.00/0.00 top=0 init=0",
                            "ScreenRoot.UpdateTopUIRoot(40) players=3 speedAdd=0.1 drip=50 attack=40 "
                            "gold=12.5K phone=5K/50.00 top=40 init=0",
                            "TopBar.UpdateCoin players=3 speedAdd=0.1 drip=50 attack=40 "
                            "gold=12.5K phone=5K/50.00 top=40 init=0",
                            "TopBar.UpdateDiamond players=3 speedAdd=0.1 drip=50 attack=40 "
                            "gold=12.5K phone=5K/50.00 top=40 init=0",
                            "Controller.CheckOfflineTime players=3 speedAdd=0.1 drip=50 attack=40 "
                            "gold=12.5K phone=5K/50.00 top=40 init=1"));

    // Works out as 3 × 1.1 × 2: the speed at level 11, the +10 % from two skill levels and the
    // running boost. Read in another order, the last two factors would be missing.
    EXPECT_EQ(Text(Player(PlayerType::Programmer).finalSpeed), "6.6");
    EXPECT_TRUE(Player(PlayerType::Programmer).isOpen);
    EXPECT_EQ(Bug(BugType::Normal).finalBugValue.ToString(), "110.00");
    EXPECT_TRUE(Bug(BugType::Normal).isOpen);
    EXPECT_EQ(s.bugCount.ToString(), "40.00");
    EXPECT_EQ(s.skillPointCount, 3);
    EXPECT_EQ(s.curPhoneId, 2);
    EXPECT_EQ(s.curPhoneDBdata->Phonename, "second");
    // No terminal count was saved; it follows from the current terminal.
    EXPECT_EQ(Ach(AchType::PhoneCount).curCount.ToString(), "2.00");
    // Still the saved 1: loading a player at level 11 does not count as levelling up.
    EXPECT_EQ(Ach(AchType::PlayerLevelUp).curCount.ToString(), "1.00");
}

// The balance is saved in its printed form, so 1234.5 comes back as 1230 and the rest is gone
// after a restart.
TEST_F(DataCtrlTest, GoldKeepsOnlyWhatItsSavedTextShows) {
    Load();
    store->AddCoin(BigNumber(1234.5));
    t->SetPaused(true);
    EXPECT_EQ(prefs().GetString("coinCount"), "1.23K");
    DataCtrl& s = Reload();
    EXPECT_EQ(s.goldCount.magnitude, 1);
    // A tolerance is needed because the text is read as a float: 1.23 is off by less than
    // 0.0000001, or 0.0001 after scaling.
    EXPECT_NEAR(s.goldCount.coefficient * 1000, 1230, 1e-3);
}

// A damaged save costs the player the value but does not stop the load. The same text goes into
// gold, bugs and one achievement, since these three are stored as text.
TEST_F(DataCtrlTest, SavedTextsThatDoNotParseLoadAsZero) {
    for (const char* text : {"abc", "", "1.5 K M", "1.5Q", "-"}) {
        SCOPED_TRACE(text);
        Fresh();
        prefs().SetString("coinCount", text);
        prefs().SetString("diamondCount", text);
        prefs().SetString("achCount403", text);
        Load();
        EXPECT_EQ(store->goldCount.ToString(), "0.00");
        EXPECT_EQ(store->bugCount.ToString(), "0.00");
        EXPECT_EQ(Ach(AchType::BugCount).curCount.ToString(), "0.00");
    }
}

TEST_F(DataCtrlTest, AMissingRowArrayGivesNoRecordsOfThatKind) {
    rows.bugs.reset();
    rows.achs.reset();
    DataCtrl& s = Load();
    EXPECT_THAT(s.bugDataList, IsEmpty());
    EXPECT_THAT(s.achDataList, IsEmpty());
    EXPECT_EQ(s.playerDataList.size(), 3u);
    EXPECT_EQ(s.GetBugData(BugType::Normal), nullptr);
    // Credits gold with no achievement record to count it in, and the next line does the same
    // directly. Both must pass over the missing record, and the balance still grows.
    s.AddCoin(10);
    s.AddAchCount(AchType::PhoneCount, 2);
    EXPECT_EQ(s.goldCount.ToString(), "10.00");
}

// The first match wins, so a row appended with an Id already in use stays hidden. An Id or type
// without a row gives null, which callers have to check.
TEST_F(DataCtrlTest, LookupsTakeTheEarlierOfTwoRows) {
    rows.phones->push_back({2, PhoneType::Phone2, "", "9M", "9M", 9, "duplicate"});
    DataCtrl& s = Load();
    ASSERT_NE(s.GetPhoneDBData(2), nullptr);
    EXPECT_EQ(s.GetPhoneDBData(2)->Phonename, "second");
    EXPECT_EQ(s.GetPhoneDBData(4), nullptr);
    EXPECT_EQ(s.GetAchPlayerData(AchType::GoldCount)->dbData->Id, 408);
    EXPECT_EQ(s.GetBugData(BugType::Boss), nullptr);
}

TEST_F(DataCtrlTest, TopInsetIsSavedOnlyWhenItChanges) {
    DataCtrl& s = Load();
    // Equal to the value in memory, so neither a key nor a log line may appear.
    s.SaveTopPosY(0);
    EXPECT_FALSE(prefs().HasKey("topUIy"));
    EXPECT_FALSE(t.log().Contains("save top pos y"));
    s.SaveTopPosY(40);
    EXPECT_EQ(prefs().GetInt("topUIy"), 40);
    EXPECT_EQ(s.uiTopPosY, 40);
    int errors = 0;
    for (const auto& line : t.log().lines()) {
        // Matches the exact text, trailing space included, and the error level at which the store
        // logs it.
        errors += line.text == "save top pos y " && line.level == spdlog::level::err ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

/// Keys of the save that start with one of the prefixes.
std::vector<std::string> KeysStartingWith(mirevo::PreferenceStore& prefs, std::vector<std::string> prefixes) {
    std::vector<std::string> out;
    for (const auto& key : prefs.Keys()) {
        for (const auto& p : prefixes) {
            // A key matching two prefixes would be listed twice; the prefixes used below do not
            // overlap.
            if (key.rfind(p, 0) == 0) {
                out.push_back(key);
            }
        }
    }
    return out;
}

// Builds up every kind of progress, moves to the next terminal and checks what was reset and what
// survived, in memory and in the save. Currencies and the player and bug levels go; skills,
// achievements, boosts and the top inset stay.
TEST_F(DataCtrlTest, UpgradeZeroesCurrenciesAndBoardButKeepsSkillsAchievementsAndBoosts) {
    DataCtrl& s = Load();
    Player(PlayerType::Programmer).UnLock();
    Player(PlayerType::Programmer).LevelUp();
    Player(PlayerType::Tap).LevelUp();
    Bug(BugType::Normal).UnLock();
    Bug(BugType::Normal).LevelUp();
    Bug(BugType::RunTime).UnLock();
    Skill(PhoneSkillType::MoveSpeed).AddPoint();
    s.AddAutoDripTime(180);
    s.SaveTopPosY(40);
    s.AddCoin(2000);
    s.AddDiamond(30);
    s.AddAchCount(AchType::ClickCount, 5);
    // Moves past the 6 s delay, so that the next credits are written and the save holds non-zero
    // balances to be cleared.
    t.Run(7.0, 0.25);
    s.AddCoin(1);
    s.AddDiamond(1);
    t.Run(1.0, 0.25);
    // Comes 1 s after a save and is held back. The upgrade below must therefore force its own save
    // to get "0.00" into the file.
    s.AddCoin(1);
    ASSERT_EQ(prefs().GetString("coinCount"), "2K");
    // Two keys each for the Programmer and the Normal bug, one level for Tap and one open flag for
    // RunTime.
    ASSERT_EQ(KeysStartingWith(prefs(), {"playerLevel", "playOpen", "bugLevel", "bugOpen"}).size(), 6u);
    journal.calls.clear();

    ASSERT_TRUE(s.NextPhoneResetData());
    EXPECT_EQ(prefs().GetInt("curPhone"), 2);
    EXPECT_EQ(prefs().GetString("coinCount"), "0.00");
    EXPECT_EQ(prefs().GetString("diamondCount"), "0.00");
    EXPECT_EQ(prefs().GetInt("skillPoint"), 2);
    // The keys are removed, not set to defaults, so a later load treats these records as new.
    EXPECT_THAT(KeysStartingWith(prefs(), {"playerLevel", "playOpen", "bugLevel", "bugOpen"}), IsEmpty());
    // The reset refreshes just the top bar; the two lists get no call from it.
    EXPECT_THAT(journal.calls, ElementsAre("TopBar.UpdateCoin", "TopBar.UpdateDiamond"));

    EXPECT_EQ(s.curPhoneId, 2);
    EXPECT_EQ(s.skillPointCount, 2);
    EXPECT_EQ(s.goldCount.ToString(), "0.00");
    EXPECT_EQ(s.bugCount.ToString(), "0.00");
    EXPECT_EQ(s.nextPhoneGoldCost.ToString(), "5K");
    EXPECT_EQ(s.nextPhoneBugCost.ToString(), "50.00");
    EXPECT_EQ(Ach(AchType::PhoneCount).curCount.ToString(), "2.00");

    PlayerData& programmer = Player(PlayerType::Programmer);
    EXPECT_FALSE(programmer.isOpen);
    EXPECT_EQ(programmer.level, 1);
    EXPECT_EQ(programmer.levelUpCost.ToString(), "100.00");
    // Level 1, one skill level (+5 %), the boost still running.
    EXPECT_EQ(Text(programmer.finalSpeed), "4.2");
    // Tap is open from the start, so it stays open although its saved level was removed.
    EXPECT_TRUE(Player(PlayerType::Tap).isOpen);
    EXPECT_EQ(Player(PlayerType::Tap).level, 1);
    BugData& normal = Bug(BugType::Normal);
    EXPECT_FALSE(normal.isOpen);
    EXPECT_EQ(normal.level, 1);
    EXPECT_EQ(normal.bugValue.ToString(), "10.00");
    EXPECT_EQ(normal.upCost.ToString(), "50.00");
    EXPECT_FALSE(Bug(BugType::RunTime).isOpen);

    EXPECT_EQ(Skill(PhoneSkillType::MoveSpeed).curLevel, 1);
    EXPECT_EQ(prefs().GetInt("phoneSkillc301"), 1);
    EXPECT_EQ(Text(s.skillEffectData.speedAdd), "0.05");
    EXPECT_EQ(Ach(AchType::ClickCount).curCount.ToString(), "5.00");
    // One level-up each by the Programmer and Tap, still counted after their levels were reset.
    EXPECT_EQ(Ach(AchType::PlayerLevelUp).curCount.ToString(), "2.00");
    EXPECT_TRUE(s.autoDrip);
    // Still the full 180 after 8 s of game clock, because nothing here called the tick.
    EXPECT_EQ(s.autoDripTime, 180);
    EXPECT_EQ(s.uiTopPosY, 40);
    EXPECT_EQ(prefs().GetInt("topUIy"), 40);
}

TEST_F(DataCtrlTest, TheSecondUpgradeReachesThreeTerminalsAndTheLastIsRefused) {
    DataCtrl& s = Load();
    AchPlayerData& phones = Ach(AchType::PhoneCount);
    // Succeeds with an empty balance although the next terminal costs 1K: the upgrade does not
    // check the price, so that is up to the caller.
    ASSERT_TRUE(s.NextPhoneResetData());
    EXPECT_EQ(phones.curCount.ToString(), "2.00");
    EXPECT_FALSE(phones.isGet);
    ASSERT_TRUE(s.NextPhoneResetData());
    EXPECT_EQ(phones.curCount.ToString(), "3.00");
    // The third terminal meets the achievement's target, and isGet turns true without a further
    // call.
    EXPECT_TRUE(phones.isGet);
    // The first upgrade gave 2 skill points and the second 3.
    EXPECT_EQ(s.skillPointCount, 5);

    // Gives the refused upgrade something to lose; the 100 must still be there afterwards.
    s.AddCoin(100);
    EXPECT_FALSE(s.NextPhoneResetData());
    EXPECT_TRUE(t.log().Contains("terminal upgrade refused"));
    EXPECT_EQ(s.curPhoneId, 3);
    EXPECT_EQ(prefs().GetInt("curPhone"), 3);
    EXPECT_EQ(s.skillPointCount, 5);
    EXPECT_EQ(s.goldCount.ToString(), "100.00");
    EXPECT_EQ(s.nextPhoneGoldCost.ToString(), "1M");
}

// A saved terminal Id without a row is kept as it is and not replaced by the first. The row
// pointer is then null and both prices are zero, so code that reads the current row must allow for
// null. The upgrade is refused before it changes the terminal or grants points.
TEST_F(DataCtrlTest, ASavedTerminalWithoutARowLeavesNoThresholdsAndNoUpgrade) {
    prefs().SetInt("curPhone", 9);
    DataCtrl& s = Load();
    EXPECT_TRUE(t.log().Contains("no terminal row with Id 9"));
    EXPECT_EQ(s.curPhoneDBdata, nullptr);
    EXPECT_EQ(s.nextPhoneGoldCost.ToString(), "0.00");
    EXPECT_EQ(s.nextPhoneBugCost.ToString(), "0.00");
    EXPECT_FALSE(s.NextPhoneResetData());
    EXPECT_EQ(s.curPhoneId, 9);
    EXPECT_EQ(s.skillPointCount, 0);
}

}  // namespace
}  // namespace store_testing
