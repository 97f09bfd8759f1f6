/*
 * Checks how the store's employee, bug, skill and achievement records work out their numbers, save
 * them and notify the screens. A test either seeds the saved preferences before Load, so the
 * records start from a stored state, or loads first and changes the records through their own
 * methods; several do both to prove that the two paths agree. Load builds the store on the
 * fixture's small tables and clears the journal, so the journal holds just the calls made
 * afterwards. Table-driven tests must call Fresh, then seed, then Load, because saved values and
 * the store outlive a loop pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/DataCtrl.h"
#include "tests/economy/StoreFixture.h"

namespace store_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RecordsTest = StoreTest;

// Final speed is (base + step × (level − 1)) × (1 + skill bonus), doubled while boost time
// remains. Level 11 gives 2 + 0.1 × 10 = 3, two skill points at 0.05 each give 3 × 1.1 = 3.3, and
// the boost gives 6.6.
TEST_F(RecordsTest, EmployeeSpeedComesFromLevelSkillAndBoost) {
    struct Case {
        int level;
        int moveSpeedSkill;
        int boostSeconds;
        const char* speed;
    } cases[] = {
        {1, 0, 0, "2"},
        {11, 0, 0, "3"},
        {11, 2, 0, "3.3"},
        {11, 2, 180, "6.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // Without this the save would still hold the previous case's keys. Seeding has to follow
        // it and come before Load, which is when the records pick the values up.
        Fresh();
        // Keys end in the table row's id, not its position in the list: 102 is the Programmer row,
        // 301 the MoveSpeed skill.
        prefs().SetInt("playerLevel102", c.level);
        prefs().SetInt("phoneSkillc301", c.moveSpeedSkill);
        prefs().SetInt("autoDripTime", c.boostSeconds);
        Load();
        PlayerData& p = Player(PlayerType::Programmer);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(Text(p.finalSpeed), c.speed);
        // The square is stored beside the speed, so whatever recomputes one has to recompute the
        // other.
        EXPECT_FLOAT_EQ(p.finalSpeedSqr, p.finalSpeed * p.finalSpeed);
    }
}

// Same numbers as the loaded cases, reached by live changes: this catches a path that updates a
// level or bonus but leaves the derived speed stale.
TEST_F(RecordsTest, EmployeeSpeedFollowsLevelUpsSkillsAndTheBoostAsTheyHappen) {
    DataCtrl& s = Load();
    PlayerData& p = Player(PlayerType::Programmer);
    for (int i = 0; i < 10; ++i) {
        p.LevelUp();
    }
    EXPECT_EQ(Text(p.speed), "3");
    EXPECT_EQ(Text(p.finalSpeed), "3");
    // Each level-up has already made the board write to the journal; clearing it leaves just the
    // calls caused by the skill points for the exact match below.
    journal.calls.clear();

    PhoneSkillData& skill = Skill(PhoneSkillType::MoveSpeed);
    skill.AddPoint();
    skill.AddPoint();
    // Programmer is at 3 × 1.1. QA reaches the same 3.3 from its own base of 3 at level 1, with no
    // level-ups.
    EXPECT_EQ(Text(p.finalSpeed), "3.3");
    // Every employee kind is recomputed, and the board corrects the bodies after each level.
    EXPECT_EQ(Text(Player(PlayerType::QA).finalSpeed), "3.3");
    EXPECT_THAT(journal.calls, ElementsAre("Board.UpdateAllPlayerSpeed", "Board.UpdateAllPlayerSpeed"));

    s.AddAutoDripTime(180);
    EXPECT_EQ(Text(p.finalSpeed), "6.6");
    EXPECT_EQ(Text(p.finalSpeedSqr), "43.56");
}

// The hit count steps up on arriving at levels 10, 20, 50 and 80. Each middle case starts one
// level below a step, so a threshold off by one fails; going from 80 to 81 shows that nothing more
// is added there.
TEST_F(RecordsTest, HitsPerStrikeStepUpAtTheTierLevels) {
    struct Case {
        int level;
        int before;
        int after;
    } cases[] = {{1, 1, 1}, {9, 1, 2}, {19, 2, 3}, {49, 3, 4}, {79, 4, 5}, {80, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        prefs().SetInt("playerLevel102", c.level);
        Load();
        PlayerData& p = Player(PlayerType::Programmer);
        EXPECT_EQ(p.bugCount, c.before);
        p.LevelUp();
        EXPECT_EQ(p.bugCount, c.after);
    }
}

// Value is 10 + 5 × (level − 1), so level 10 gives 55, and remaining boost time doubles it to 110.
// The row's Valueaddmulti of 3 must not enter the result.
TEST_F(RecordsTest, BugValueGrowsLinearlyAndDoublesWithTheBoost) {
    struct Case {
        int level;
        int boostSeconds;
        const char* value;
    } cases[] = {{1, 0, "10.00"}, {10, 0, "55.00"}, {10, 60, "110.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Fresh();
        prefs().SetInt("bugLevel201", c.level);
        prefs().SetInt("doubleAttackTime", c.boostSeconds);
        Load();
        EXPECT_EQ(Bug(BugType::Normal).finalBugValue.ToString(), c.value);
    }
}

TEST_F(RecordsTest, BugValueFollowsLevelUpsSkillsAndTheBoostAsTheyHappen) {
    DataCtrl& s = Load();
    BugData& b = Bug(BugType::Normal);
    for (int i = 0; i < 9; ++i) {
        b.LevelUp();
    }
    EXPECT_EQ(b.bugValue.ToString(), "55.00");
    EXPECT_EQ(b.finalBugValue.ToString(), "55.00");

    PhoneSkillData& skill = Skill(PhoneSkillType::BugValue);
    skill.AddPoint();
    skill.AddPoint();
    // Two points at 0.1 each make the factor 1.2: 55 becomes 66, and the other bug kind goes from
    // 1K to 1.2K, since the bonus is shared by the kinds.
    EXPECT_EQ(b.finalBugValue.ToString(), "66.00");
    EXPECT_EQ(Bug(BugType::RunTime).finalBugValue.ToString(), "1.2K");
    // The bonus goes into the final value alone. Were it folded into bugValue, the next recompute
    // would apply it twice.
    EXPECT_EQ(b.bugValue.ToString(), "55.00");

    s.AddDoubleAttackTime(180);
    // The boost multiplies what the skill already raised: 66 × 2 = 132.
    EXPECT_EQ(b.finalBugValue.ToString(), "132.00");
}

TEST_F(RecordsTest, LevelUpPricesGrowByTheirFactorPerLevel) {
    struct Case {
        int level;
        const char* employeePrice;
        const char* bugPrice;
    } cases[] = {{1, "100.00", "50.00"}, {2, "110.00", "60.00"}, {3, "121.00", "72.00"}};
    // The same prices whether the level was loaded or just bought.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        prefs().SetInt("playerLevel102", c.level);
        prefs().SetInt("bugLevel201", c.level);
        Load();
        EXPECT_EQ(Player(PlayerType::Programmer).levelUpCost.ToString(), c.employeePrice);
        EXPECT_EQ(Bug(BugType::Normal).upCost.ToString(), c.bugPrice);
    }
    // The loop above leaves level 3 in the save; the bought path has to begin at level 1.
    Fresh();
    Load();
    PlayerData& p = Player(PlayerType::Programmer);
    BugData& b = Bug(BugType::Normal);
    // Prices are compared before buying, so each pass sees the level named in its case. The last
    // pass still buys, leaving both records at level 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(p.levelUpCost.ToString(), c.employeePrice);
        EXPECT_EQ(b.upCost.ToString(), c.bugPrice);
        p.LevelUp();
        b.LevelUp();
    }
    // Three purchases later the base price is still 100: the growth goes into levelUpCost, not
    // into the base it is worked out from.
    EXPECT_NEAR(Player(PlayerType::Programmer).baseLevelUpCost.coefficient, 100, 1e-9);
    EXPECT_EQ(Player(PlayerType::QA).unlockCost.ToString(), "20.00");
}

// The cap counts as reached on the Maxlevel itself: the Programmer row says 100, so 99 is still
// below it and one level-up gets there. The skill is loaded straight at its cap of 10, while
// BugValue stays at 0.
TEST_F(RecordsTest, LevelCapsAreReachedAtMaxlevel) {
    prefs().SetInt("playerLevel102", 99);
    prefs().SetInt("phoneSkillc301", 10);
    Load();
    PlayerData& p = Player(PlayerType::Programmer);
    EXPECT_FALSE(p.IsMaxLevel());
    p.LevelUp();
    EXPECT_TRUE(p.IsMaxLevel());
    EXPECT_TRUE(Skill(PhoneSkillType::MoveSpeed).IsMaxLevel());
    EXPECT_FALSE(Skill(PhoneSkillType::BugValue).IsMaxLevel());
}

TEST_F(RecordsTest, SkillPriceRisesByCostaddPerLevelBought) {
    Load();
    PhoneSkillData& skill = Skill(PhoneSkillType::MoveSpeed);
    // Starts with the price before any purchase, so the list reads as the cost of the first,
    // second and third point: 1, 1 + 2, 3 + 2.
    std::vector<int> costs{skill.cost};
    for (int i = 0; i < 2; ++i) {
        skill.AddPoint();
        costs.push_back(skill.cost);
    }
    EXPECT_EQ(costs, (std::vector<int>{1, 3, 5}));

    prefs().SetInt("phoneSkillc301", 2);
    // A loaded level has to give the same price as buying up to it.
    Reload();
    EXPECT_EQ(Skill(PhoneSkillType::MoveSpeed).cost, 5);
}

// An effect is the row's value per level times the level, for example 30 seconds × 2 = 60 for row
// 305. Reading a separate field for each skill catches one skill writing into another's slot.
TEST_F(RecordsTest, EachSkillWritesItsOwnEffect) {
    struct Case {
        const char* key;
        int level;
        std::function<std::string(const DataCtrl&)> effect;
        const char* want;
    } cases[] = {
        {"phoneSkillc301", 2, [](const DataCtrl& s) { return Text(s.skillEffectData.speedAdd); }, "0.1"},
        {"phoneSkillc302", 3, [](const DataCtrl& s) { return Text(s.skillEffectData.bugValueAdd); }, "0.3"},
        {"phoneSkillc303", 2, [](const DataCtrl& s) { return Text(s.skillEffectData.offlineReward); }, "0.2"},
        // 0.5 extra bugs per level: 1.5 at level 3 rounds down to 1, so a tap makes 2.
        {"phoneSkillc304", 3, [](const DataCtrl& s) { return std::to_string(s.skillEffectData.clickCount); },
         "1"},
        {"phoneSkillc304", 3, [](const DataCtrl& s) { return std::to_string(s.clickBugCount); }, "2"},
        {"phoneSkillc305", 2,
         [](const DataCtrl& s) { return std::to_string(s.skillEffectData.speedTimeAdd); }, "60"},
        {"phoneSkillc306", 1,
         [](const DataCtrl& s) { return std::to_string(s.skillEffectData.bugValueTimeAdd); }, "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Fresh();
        prefs().SetInt(c.key, c.level);
        Load();
        // The effect is a function of the store because every case loads a new one; a reference
        // taken earlier would point at a store that is gone.
        EXPECT_EQ(c.effect(*store), c.want);
    }
}

TEST_F(RecordsTest, TapExtraBugsRoundDownAsClickCountLevelsAreBought) {
    DataCtrl& s = Load();
    PhoneSkillData& skill = Skill(PhoneSkillType::ClickCount);
    std::vector<int> perTap{s.clickBugCount};
    for (int i = 0; i < 3; ++i) {
        skill.AddPoint();
        perTap.push_back(s.clickBugCount);
    }
    // A tap makes 1 plus the whole part of 0.5 × level: extras of 0, 0.5, 1 and 1.5 give 1, 1, 2
    // and 2. The fraction is kept in curValue, so half steps still add up over levels.
    EXPECT_EQ(perTap, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(Text(skill.curValue), "1.5");
}

TEST_F(RecordsTest, EachChangeIsSavedUnderItsRowIdAndReadBack) {
    struct Case {
        const char* key;
        // Both functions take the fixture and look the record up again, since Reload replaces the
        // store and its records between the two calls.
        std::function<void(RecordsTest&)> change;
        int saved;
        std::function<bool(RecordsTest&)> loaded;
    } cases[] = {
        {"playerLevel102", [](RecordsTest& r) { r.Player(PlayerType::Programmer).LevelUp(); }, 2,
         [](RecordsTest& r) { return r.Player(PlayerType::Programmer).level == 2; }},
        {"playOpen102", [](RecordsTest& r) { r.Player(PlayerType::Programmer).UnLock(); }, 1,
         [](RecordsTest& r) { return r.Player(PlayerType::Programmer).isOpen; }},
        {"bugLevel201", [](RecordsTest& r) { r.Bug(BugType::Normal).LevelUp(); }, 2,
         [](RecordsTest& r) { return r.Bug(BugType::Normal).level == 2; }},
        {"bugOpen202", [](RecordsTest& r) { r.Bug(BugType::RunTime).UnLock(); }, 1,
         [](RecordsTest& r) { return r.Bug(BugType::RunTime).isOpen; }},
        {"phoneSkillc301", [](RecordsTest& r) { r.Skill(PhoneSkillType::MoveSpeed).AddPoint(); }, 1,
         [](RecordsTest& r) { return r.Skill(PhoneSkillType::MoveSpeed).curLevel == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Fresh();
        Load();
        c.change(*this);
        // Written at once, not at the next pause.
        EXPECT_EQ(prefs().GetInt(c.key), c.saved);
        Reload();
        EXPECT_TRUE(c.loaded(*this));
    }
}

// Even an explicit 0 in the save cannot lock Tap, whereas Programmer, with no saved key, stays
// locked.
TEST_F(RecordsTest, TapIsUnlockedWhateverTheSaveSays) {
    prefs().SetInt("playOpen101", 0);
    Load();
    EXPECT_TRUE(Player(PlayerType::Tap).isOpen);
    EXPECT_FALSE(Player(PlayerType::Programmer).isOpen);
}

TEST_F(RecordsTest, ABugKindIsDiscoveredOnlyByItsFirstBug) {
    Load();
    BugData& b = Bug(BugType::Normal);
    b.bugUIItem = bugRow;
    b.UnLock();
    EXPECT_TRUE(b.isOpen);
    EXPECT_EQ(prefs().GetInt("bugOpen201"), 1);
    EXPECT_THAT(journal.calls, ElementsAre("BugRow.UpdateItem"));

    // Removing the key makes a second write visible; otherwise it would just store the same 1
    // again. A repeated UnLock must neither save nor refresh the row.
    prefs().DeleteKey("bugOpen201");
    b.UnLock();
    EXPECT_FALSE(prefs().HasKey("bugOpen201"));
    EXPECT_EQ(journal.calls.size(), 1u);
}

TEST_F(RecordsTest, EmployeeLevelUpCountsThenSavesThenHasTheBoardCorrectTheBodies) {
    Load();
    // The achievement row is refreshed only while its screen is shown, so without this the first
    // expected call would not appear.
    achScreen->shown = true;
    Ach(AchType::PlayerLevelUp).achUIItem = achRow;
    PlayerData& p = Player(PlayerType::Programmer);
    std::vector<std::string> seen;
    // The spy runs inside the call, so it captures the record half way through LevelUp, which a
    // check afterwards could not see.
    journal.spy = [&](const std::string& call) {
        seen.push_back(call + " level=" + std::to_string(p.level) +
                       " saved=" + std::to_string(prefs().GetInt("playerLevel102")) +
                       " speed=" + Text(p.finalSpeed) + " price=" + p.levelUpCost.ToString());
    };
    p.LevelUp();
    // At the achievement call the level is already 2, but the save, speed and price are still old.
    // By the board call all three are updated, so the board can read the new speed of 2.1.
    EXPECT_THAT(seen,
                ElementsAre("AchRow.UpdateAchCount level=2 saved=0 speed=2 price=100.00",
                            "Board.UpdatePlayerSpeed(Programmer) level=2 saved=2 speed=2.1 price=110.00"));
    EXPECT_EQ(Ach(AchType::PlayerLevelUp).curCount.ToString(), "1.00");
}

// The order here is the reverse of the employee's: the save, value and price are complete before
// the row is refreshed, and the achievement counts last.
TEST_F(RecordsTest, BugLevelUpSavesAndRefreshesItsRowBeforeCounting) {
    Load();
    achScreen->shown = true;
    BugData& b = Bug(BugType::Normal);
    b.bugUIItem = bugRow;
    AchPlayerData& ach = Ach(AchType::BugLevelUp);
    ach.achUIItem = achRow;
    std::vector<std::string> seen;
    journal.spy = [&](const std::string& call) {
        seen.push_back(call + " saved=" + std::to_string(prefs().GetInt("bugLevel201")) +
                       " value=" + b.finalBugValue.ToString() + " price=" + b.upCost.ToString() +
                       " count=" + ach.curCount.ToString());
    };
    b.LevelUp();
    EXPECT_THAT(seen, ElementsAre("BugRow.UpdateItem saved=2 value=15.00 price=60.00 count=0.00",
                                  "AchRow.UpdateAchCount saved=2 value=15.00 price=60.00 count=1.00"));
}

TEST_F(RecordsTest, AReachedAchievementKeepsItsCount) {
    DataCtrl& s = Load();
    PlayerData& p = Player(PlayerType::Programmer);
    for (int i = 0; i < 3; ++i) {
        p.LevelUp();
    }
    EXPECT_TRUE(Ach(AchType::PlayerLevelUp).isGet);
    // The target is 2, so the third level-up no longer counts.
    EXPECT_EQ(Ach(AchType::PlayerLevelUp).curCount.ToString(), "2.00");

    s.AddCoin(BigNumber(600));
    s.AddCoin(BigNumber(900));
    s.AddCoin(BigNumber(600));
    EXPECT_TRUE(Ach(AchType::GoldCount).isGet);
    // The target is 1K. 600 + 900 passes it and the overshoot is kept as 1.5K; the last 600 is
    // then ignored.
    EXPECT_EQ(Ach(AchType::GoldCount).curCount.ToString(), "1.5K");
    // The second GoldCount row is listed but never counted, although its target is tiny.
    EXPECT_EQ(s.achDataList.back()->dbData->Id, 409);
    EXPECT_EQ(s.achDataList.back()->curCount.ToString(), "0.00");
    EXPECT_FALSE(s.achDataList.back()->isGet);
}

TEST_F(RecordsTest, AchievementRowIsRefreshedOnlyWhileTheScreenShowsAndUntilReached) {
    Load();
    AchPlayerData& ach = Ach(AchType::ClickCount);
    ach.achUIItem = achRow;
    ach.AddAchCount(1);
    // The point is counted while the screen is hidden, but the row is not told.
    EXPECT_THAT(journal.calls, IsEmpty());
    achScreen->shown = true;
    ach.AddAchCount(98);
    ach.AddAchCount(BigNumber(1));
    EXPECT_TRUE(ach.isGet);
    // 1 + 98 + 1 meets the target of 100 exactly, and the step that reaches it still refreshes the
    // row. Checking again afterwards does not.
    EXPECT_EQ(journal.Count("AchRow.UpdateAchCount"), 2);
    ach.UpdateIsGet();
    EXPECT_EQ(journal.Count("AchRow.UpdateAchCount"), 2);
}

TEST_F(RecordsTest, ProgressIsSavedAsTextAndReachedAgainAtLoad) {
    DataCtrl& s = Load();
    s.AddAchCount(AchType::BugCount, BigNumber(150));
    s.AddAchCount(AchType::ClickCount, 7);
    s.SaveAchData();
    EXPECT_EQ(prefs().GetString("achCount403"), "150.00");
    EXPECT_EQ(prefs().GetString("achCount402"), "7.00");
    Reload();
    // The restored 150 is above the target of 100, so the record comes back as reached, while 7 of
    // 100 does not.
    EXPECT_TRUE(Ach(AchType::BugCount).isGet);
    EXPECT_EQ(Ach(AchType::ClickCount).curCount.ToString(), "7.00");
    EXPECT_FALSE(Ach(AchType::ClickCount).isGet);
}

TEST_F(RecordsTest, TerminalCountIsSetWhileOtherCountsAdd) {
    Load();
    AchPlayerData& phones = Ach(AchType::PhoneCount);
    phones.AddAchCount(2);
    phones.AddAchCount(2);
    // The target is 3, so the count stays at 2 because the new value replaces the old one, not
    // because the achievement was already reached.
    EXPECT_EQ(phones.curCount.ToString(), "2.00");
    Ach(AchType::OfflineTime).AddAchCount(2);
    Ach(AchType::OfflineTime).AddAchCount(2);
    EXPECT_EQ(Ach(AchType::OfflineTime).curCount.ToString(), "4.00");
}

}  // namespace
}  // namespace store_testing
