/*
 * Plays the board and its controller through a GameHarness and checks the results in the board's
 * lists, the store, the pools and the recorded sound and screen calls. A test that needs saved
 * progress writes it to prefs before Start(), which loads it, and then runs a little game time
 * because the board lays itself out after a short delay. From there it either lets bodies fly for
 * some seconds or calls the collision and speed methods directly. With no frame in between,
 * positions and velocities can be compared exactly or nearly so.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "economy/EconomyJson.h"
#include "economy/UConst.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "game/BoardJson.h"
#include "game/BugPlay.h"
#include "game/FlyText.h"
#include "game/MirevoTool.h"
#include "game/PhonePlay.h"
#include "game/Player.h"
#include "services/Util.h"
#include "tests/support/GameHarness.h"

namespace mirevo {
namespace {

using testing::GameHarness;

// Builds a collision with just the other object filled in, so a test can hand a hit straight to
// OnCollisionEnter2D without waiting for physics to produce one. It keeps a plain pointer, so the
// object must outlive the call.
Collision2D Touching(SceneObject& other) {
    Collision2D c;
    c.gameObject = &other;
    return c;
}

// The name must belong to an object under Board, such as "L", because the result of the search is
// dereferenced at once.
SceneObject& Wall(GameHarness& g, std::string_view name) {
    return *g.engine().activeScene()->Find("Board/" + std::string(name));
}

// For tests that unlock exactly one kind. It must come after the layout wait, since the list is
// still empty right after Start().
Player& OnlyPlayer(GameHarness& g) {
    EXPECT_EQ(g.board().playerList.size(), 1u);
    return *g.board().playerList.front().Get();
}

TEST(Board, SavedUnlockedKindsStartAsBodiesAtTheSpawnPointEachInItsOwnDirection) {
    GameHarness g;
    for (int id : {2, 3, 4}) {
        g.prefs().SetInt(UConst::Format(UConst::Key_PlayerOpen, id), 1);
    }
    g.Start();
    EXPECT_TRUE(g.board().playerList.empty());  // the layout waits 0.01 s
    // One frame of about 0.033 s outlasts the 0.01 s layout wait, yet is short enough that the new
    // bodies are still within 0.2 of the point they started from.
    g.Run(1.0 / 30.0);
    MirevoPlay& board = g.board();
    ASSERT_EQ(board.playerList.size(), 3u);
    // The spawn point lies a fifth of the board's width to the right of boardBL. With boardBL at x
    // = -2 and a width of 4, that is -2 + 0.8 = -1.2.
    EXPECT_NEAR(board.createPlayerPos.x, board.boardBL->position().x + board.width * 0.2f, 1e-4f);
    std::vector<Vec2> directions;
    for (auto& handle : board.playerList) {
        Player& p = *handle.Get();
        EXPECT_LT((p.gameObject().position() - board.createPlayerPos).Magnitude(), 0.2f);
        EXPECT_NEAR(p.rb->velocity().Magnitude(), p.playerData->finalSpeed, 1e-3f);
        // Normalizing removes the speed, so two kinds that differ only in finalSpeed would still
        // count as flying the same way.
        directions.push_back(p.rb->velocity().Normalized());
    }
    EXPECT_NE(directions[0], directions[1]);
    EXPECT_NE(directions[1], directions[2]);
}

TEST(Board, ATapMakesClickBugCountNormalBugsAtTheTerminalAndDiscoversTheKind) {
    for (int skillLevel : {0, 2}) {
        GameHarness g;
        g.prefs().SetInt(UConst::Format(UConst::Key_PhoneSkillPointCount, 4),
                         skillLevel);  // ClickCount, 1 a level
        g.Start();
        g.Run(0.1);
        g.board().CreateTapBug();
        // One bug comes with the tap itself and one more with each skill level, so level 0 gives 1
        // and level 2 gives 3.
        int expected = 1 + skillLevel;
        ASSERT_EQ(g.board().bugPlayList.size(), static_cast<size_t>(expected));
        for (auto& bug : g.board().bugPlayList) {
            EXPECT_EQ(bug->bugData->dbData->BUGTYPE, BugType::Normal);
            // No frame has run since the tap, so the bugs have not moved and the position can be
            // compared exactly.
            EXPECT_EQ(bug->gameObject().position(), g.board().PhonePicturePosition());
            EXPECT_NEAR(bug->rb->velocity().Magnitude(), BugPlay::kLaunchSpeed, 1e-4f);
        }
        EXPECT_EQ(g.prefs().GetInt("bugOpen1"), 1);
        // The achievement counts taps, not bugs: it stays at 1.00 even when the tap made three.
        EXPECT_EQ(g.store().GetAchPlayerData(AchType::ClickCount)->curCount.ToString(), "1.00");
    }
}

TEST(Board, ABugPaysOnceAtItsFirstWallAndGoesBackToThePool) {
    GameHarness g;
    g.Start();
    g.Run(0.1);
    g.board().CreateTapBug();
    // Five seconds are enough for the bug to reach a wall and for its value text to finish. A
    // second payment within that time would show up as more than 1.00 gold below.
    g.Run(5.0);
    EXPECT_TRUE(g.board().bugPlayList.empty());
    EXPECT_EQ(g.store().goldCount.ToString(), "1.00");
    EXPECT_EQ(g.store().bugCount.ToString(), "1.00");
    EXPECT_EQ(g.store().GetAchPlayerData(AchType::BugCount)->curCount.ToString(), "1.00");
    EXPECT_EQ(g.pool().bugPlayPool.size(), 1u);
    EXPECT_EQ(g.pool().flyTextPool.size(), 1u);  // the text shrank away within 0.53 s

    // The next bug is the same body again.
    size_t bodies = g.pool().bugToolRoot->childCount();
    g.board().CreateTapBug();
    // An unchanged child count shows that no new object was made, and the emptied pool shows where
    // the bug came from.
    EXPECT_EQ(g.pool().bugToolRoot->childCount(), bodies);
    EXPECT_EQ(g.pool().bugPlayPool.size(), 0u);
}

TEST(Board, TheValueTextLiesInsideTheBoardByTheWallItHit) {
    // The anchor is the side of the text that sits at the hit point, so the text extends away from
    // the wall. At the bottom wall LowerCenter makes it rise into the board, and at the right wall
    // MiddleRight makes it run left. Phones is not one of the four sides and gets the centred
    // anchor.
    const std::pair<const char*, TextAnchor> cases[] = {{"B", TextAnchor::LowerCenter},
                                                        {"T", TextAnchor::UpperCenter},
                                                        {"R", TextAnchor::MiddleRight},
                                                        {"L", TextAnchor::MiddleLeft},
                                                        {"Phones", TextAnchor::MiddleCenter}};
    GameHarness g;
    g.Start();
    g.Run(0.1);
    for (const auto& [wallName, anchor] : cases) {
        g.board().CreateTapBug();
        BugPlay* bug = g.board().bugPlayList.back().Get();
        SceneObject& wall = *g.engine().activeScene()->Find(std::string("Board/") + wallName);
        // The boundary tag sends each target, Phones included, down the same wall-hit path, so the
        // name alone decides the anchor.
        wall.SetTag(std::string(UConst::Tag_Boundary));
        bug->OnCollisionEnter2D(Touching(wall));
        std::vector<FlyText*> shown;
        g.pool().flyTextPoolRoot->GetComponentsInChildren(shown);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back()->text->anchor, anchor) << wallName;
        EXPECT_EQ(shown.back()->text->color, MirevoTool::Instance(g.engine()).colorGold);
        // One second outlasts the text's 0.53 s, so it is gone before the next case looks up the
        // newest one.
        g.Run(1.0);
    }
}

TEST(Board, AStrikeKnocksOutTheLevelsBugCountOfItsKindAndResetsTheWallCount) {
    GameHarness g;
    g.prefs().SetInt("playOpen2", 1);
    g.prefs().SetInt("playerLevel2", 12);
    g.Start();
    g.Run(0.1);
    Player& p = OnlyPlayer(g);
    // Starting from 2 makes the reset to 0 visible, and it is one short of the third wall hit that
    // would steer the employee.
    p.noTouchPhoneCount = 2;
    size_t before = g.board().bugPlayList.size();
    PhonePlay* phone = g.board().curPhonePlay.Get();
    ASSERT_NE(phone, nullptr);
    p.OnCollisionEnter2D(Touching(phone->gameObject()));
    ASSERT_EQ(g.board().bugPlayList.size(), before + 2);
    // Checking begins at the old size, so bugs that were on the board before the strike are left
    // out. At level 12 the strike adds two.
    for (size_t i = before; i < g.board().bugPlayList.size(); ++i) {
        BugPlay* bug = g.board().bugPlayList[i].Get();
        EXPECT_EQ(bug->bugData->dbData->BUGTYPE, BugType::RunTime);
        EXPECT_EQ(bug->gameObject().position(), p.gameObject().position());
    }
    EXPECT_EQ(p.noTouchPhoneCount, 0);
    EXPECT_TRUE(phone->phoneAni->isPlaying());
    // The strike sounds once, however many bugs it knocks out.
    EXPECT_EQ(g.calls().effects, std::vector<std::string>{"PlayerPhone"});
}

TEST(Board, ThreeWallHitsWithoutAStrikeSteerTheEmployeeAtTheTerminalEveryTime) {
    GameHarness g;
    g.prefs().SetInt("playOpen2", 1);
    g.Start();
    g.Run(0.1);
    Player& p = OnlyPlayer(g);
    SceneObject& wall = Wall(g, "L");
    // A velocity with a known value, so that an unchanged result after the first two hits can be
    // told from a steered one.
    p.rb->SetVelocity({1, 0});
    p.OnCollisionEnter2D(Touching(wall));
    p.OnCollisionEnter2D(Touching(wall));
    EXPECT_EQ(p.rb->velocity(), (Vec2{1, 0}));
    for (int hit = 3; hit <= 4; ++hit) {
        // Set again before each hit, or the fourth would pass on the velocity left by the third
        // without steering anything.
        p.rb->SetVelocity({1, 0});
        p.OnCollisionEnter2D(Touching(wall));
        Vec3 aim = (g.board().PhonePicturePosition() - p.gameObject().position()).Normalized();
        Vec2 v = p.rb->velocity();
        EXPECT_NEAR(v.x, aim.x * p.playerData->finalSpeed, 1e-4f) << hit;
        EXPECT_NEAR(v.y, aim.y * p.playerData->finalSpeed, 1e-4f) << hit;
        // Steering does not reset the count. It goes on to 4, and so the fourth hit steers as
        // well; a strike is what puts it back to 0.
        EXPECT_EQ(p.noTouchPhoneCount, hit);
    }
}

TEST(Board, SpeedCorrectionKeepsTheDirectionAndRelaunchesAStoppedBody) {
    GameHarness g;
    g.prefs().SetInt("playOpen2", 1);
    g.Start();
    g.Run(0.1);
    Player& p = OnlyPlayer(g);
    float speed = p.playerData->finalSpeed;

    // This vector has length 0.5 and direction (0.6, 0.8), so the corrected velocity must be those
    // two factors times the full speed.
    p.rb->SetVelocity({0.3f, 0.4f});
    g.board().UpdateAllPlayerSpeed();
    EXPECT_NEAR(p.rb->velocity().x, 0.6f * speed, 1e-4f);
    EXPECT_NEAR(p.rb->velocity().y, 0.8f * speed, 1e-4f);
    EXPECT_TRUE(g.log().Contains("纠正速度"));

    // At 0.01 the body counts as stopped. Its leftover direction (1, 0) is dropped and the
    // direction of startSpeed is used instead.
    p.rb->SetVelocity({0.01f, 0});
    g.board().UpdatePlayerSpeed(PlayerType::Programmer);
    Vec2 launch = p.startSpeed.Normalized();
    EXPECT_NEAR(p.rb->velocity().x, launch.x * speed, 1e-4f);
    EXPECT_NEAR(p.rb->velocity().y, launch.y * speed, 1e-4f);

    // A speed within tolerance is left alone.
    p.rb->SetVelocity({speed, 0.01f});
    g.board().UpdateAllPlayerSpeed();
    // The small y part barely changes the length: at a speed of 2 it would be about 2.000025.
    // Exact equality shows that the velocity was not even rewritten.
    EXPECT_EQ(p.rb->velocity(), (Vec2{speed, 0.01f}));
}

TEST(Board, BoostsReachBodiesAlreadyMoving) {
    GameHarness g;
    g.prefs().SetInt("playOpen2", 1);
    g.Start();
    g.Run(0.1);
    Player& p = OnlyPlayer(g);
    float base = p.playerData->finalSpeed;

    // Doubled speed at once, and back to the plain speed on the tick that ends the boost.
    g.store().AddAutoDripTime(2);
    // No frame runs after the boost is added, so the store's change must reach the moving body
    // within that call.
    EXPECT_NEAR(p.rb->velocity().Magnitude(), 2 * base, 1e-3f);
    g.Run(3.0);
    EXPECT_FALSE(g.store().autoDrip);
    EXPECT_NEAR(p.rb->velocity().Magnitude(), base, 1e-3f);

    // A bug in flight when the value boost starts pays double.
    g.board().CreateTapBug();
    g.store().AddDoubleAttackTime(180);
    // Read while the bug is still in flight, so its payment falls inside the measured difference.
    BigNumber before = g.store().goldCount;
    g.Run(5.0);
    BigNumber earnedByTap = g.store().goldCount - before;
    // A plain bug pays 1, doubled to 2. The employee keeps moving during these five seconds and
    // may earn more, hence a lower bound instead of an exact sum.
    EXPECT_GE(earnedByTap, BigNumber(2));
}

TEST(Board, TheUpgradeEmptiesTheBoardAndShowsTheNextTerminal) {
    GameHarness g;
    g.prefs().SetInt("playOpen2", 1);
    g.prefs().SetInt("playOpen3", 1);
    g.Start();
    g.Run(0.1);
    g.board().CreateTapBug();
    g.controller().NextPhoneReset();
    g.Run(1.0 / 30.0);
    EXPECT_TRUE(g.board().playerList.empty());
    EXPECT_TRUE(g.board().bugPlayList.empty());
    // The employees' objects must leave the scene too, not just the list the board keeps of them.
    EXPECT_EQ(g.engine().activeScene()->Find("Board/Players")->childCount(), 0u);
    MirevoTool& tool = MirevoTool::Instance(g.engine());
    EXPECT_FALSE(tool.phone1->gameObject().activeSelf());
    EXPECT_TRUE(tool.phone2->gameObject().activeSelf());
    EXPECT_EQ(g.board().curPhonePlay.Get(), tool.phone2.Get());
    EXPECT_EQ(BoardJson(g.board(), g.pool())["curPhoneType"], "Phone2");
    // The one-second tick has to go on after the reset, since it is what counts the boosts down.
    EXPECT_TRUE(g.controller().IsInvoking("TimeUpdate"));
}

TEST(Controller, StartsTheStoreTheBoardTheTickAndTheMusic) {
    GameHarness g;
    g.Start();
    EXPECT_TRUE(g.store().playerDataInit);
    EXPECT_TRUE(g.controller().IsInvoking("TimeUpdate"));
    EXPECT_EQ(g.calls().music, std::vector<std::string>{"BGM"});
    EXPECT_TRUE(g.calls().musicLoop);
    EXPECT_FLOAT_EQ(g.calls().musicVolume, 0.5f);
    // Checked before any frame has run: the layout is still waiting here, and the board gets its
    // height once Run() has passed the delay.
    EXPECT_TRUE(g.board().IsInvoking("InitNodePos"));
    g.Run(0.1);
    EXPECT_GT(g.board().height, 0);
    EXPECT_TRUE(MirevoTool::Instance(g.engine()).phone1->gameObject().activeSelf());
}

TEST(Controller, AnAbsenceOpensTheOfflineScreenFromTenMinutes) {
    // The first two cases sit on either side of the 600 s limit. The last one, five hours, shows
    // that a long absence is reported in full.
    const std::pair<int, bool> cases[] = {{599, false}, {600, true}, {18000, true}};
    for (const auto& [seconds, opens] : cases) {
        GameHarness g;
        g.Start();
        g.Run(1.0);
        g.engine().SetFocus(false);
        // Losing focus is what saves the time of leaving under "ost"; the return is measured
        // against it.
        std::string ost = g.prefs().GetString("ost");
        EXPECT_FALSE(ost.empty());
        g.Away(seconds);
        g.engine().SetFocus(true);
        if (opens) {
            EXPECT_EQ(g.calls().offlineShown, std::vector<int64_t>{seconds}) << seconds;
        } else {
            EXPECT_TRUE(g.calls().offlineShown.empty()) << seconds;
        }
        // The elapsed time is recorded even when it is too short to open the screen.
        EXPECT_EQ(g.controller().lastOfflineElapsed, seconds);
    }
}

TEST(Controller, ASavedAbsenceIsCheckedAtStartAndAFirstStartHasNone) {
    GameHarness first;
    first.Start();
    EXPECT_TRUE(first.calls().offlineShown.empty());
    // The message says that the data is not initialized yet. Its absence shows that the check at
    // start comes after the store has loaded.
    EXPECT_FALSE(first.log().Contains("数据还没初始化"));

    GameHarness back;
    int64_t now = Util::DateTime2SecondTime(back.engine().wallClock().LocalNow());
    // The saved value is a count of seconds in local time, written as text. It must come from the
    // same conversion the game uses, or the difference would not be exactly 3600.
    back.prefs().SetString("ost", std::to_string(now - 3600));
    back.Start();
    EXPECT_EQ(back.calls().offlineShown, std::vector<int64_t>{3600});
}

TEST(Controller, BoostsDoNotRunDownWhileThePhoneIsAway) {
    GameHarness g;
    g.prefs().SetInt("autoDripTime", 100);
    g.Start();
    g.engine().SetPaused(true);
    g.Away(600);
    g.Run(5.0);  // frames of a paused game do nothing
    g.engine().SetPaused(false);
    g.engine().SetFocus(true);
    // The boost goes from 100 to 99. Had the 600 s away or the five paused seconds counted, nearly
    // all or all of it would be gone.
    EXPECT_EQ(g.store().autoDripTime, 99);  // the one tick at start
    EXPECT_EQ(g.prefs().GetInt("autoDripTime"), 99);
}

TEST(Board, TheSameSeedPlaysTheSameGame) {
    // Each call builds its own harness, so two runs share no state and the seed is the one thing
    // that can make them differ.
    auto play = [](uint32_t seed) {
        GameHarness g(seed);
        g.prefs().SetInt("playOpen2", 1);
        g.prefs().SetInt("playOpen3", 1);
        g.Start();
        for (int i = 0; i < 20; ++i) {
            g.board().CreateTapBug();
            g.Run(0.5);
        }
        // The two dumps joined as text cover bodies, pools and balances, so a difference in any
        // dumped value breaks the equality.
        return BoardJson(g.board(), g.pool()).dump() + EconomyJson(g.store()).dump();
    };
    EXPECT_EQ(play(7), play(7));
    // Guards against a seed that is ignored, with which the check above would pass as well.
    EXPECT_NE(play(7), play(8));
}

}  // namespace
}  // namespace mirevo
