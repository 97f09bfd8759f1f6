/*
 * Checks the persistent UI manager: how it queues fly tips and reuses their widgets, that it
 * survives a scene change, how it looks up icons, and which reference resolution it picks. The
 * fixture's manual clock makes the tip timing exact to a frame. Tip tests read the widgets under
 * the root canvas in sibling order, so the expected lists give both which tips are visible and
 * which lies on top.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/ui/UiFixture.h"

namespace mirevo::testing {
namespace {

using Tips = std::vector<std::string>;

class UIManagerTips : public UiSceneTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(UIManagerTips, TipsQueuedTogetherLeaveEveryThreeTenthsInOrderEachOnTop) {
    manager->ShowFlyTip("一", 2);
    manager->ShowFlyTip("二", 2);
    manager->ShowFlyTip("三", 2);
    EXPECT_EQ(VisibleTips(), Tips{"一"});
    RunFor(0.25);
    EXPECT_EQ(VisibleTips(), Tips{"一"});
    RunFor(0.1);  // 0.35 s
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(VisibleTips(), (Tips{"一", "二"}));
    RunFor(0.3);  // 0.65 s
    EXPECT_EQ(VisibleTips(), (Tips{"一", "二", "三"}));
    RunFor(1.3);  // 1.95 s: each stays its own 2 s
    EXPECT_EQ(VisibleTips(), (Tips{"一", "二", "三"}));
    // At 2.15 s the first tip has used up its 2 s, while the second, shown at about 0.3 s, stays
    // until about 2.3 s.
    RunFor(0.2);
    EXPECT_EQ(VisibleTips(), (Tips{"二", "三"}));
    RunFor(1);
    EXPECT_TRUE(VisibleTips().empty());
    // Hidden widgets are kept for reuse, so three remain although no tip is visible.
    EXPECT_EQ(TipWidgets().size(), 3u);
    EXPECT_EQ(manager->messageTipList.size(), 3u);
    EXPECT_FALSE(manager->isShowFlyTip);
}

TEST_F(UIManagerTips, ATipLongAfterTheCycleEndedShowsAtOnceOnAReusedWidget) {
    manager->ShowFlyTip("first", 2);
    RunFor(7);
    EXPECT_FALSE(manager->isShowFlyTip);
    manager->ShowFlyTip("later", 2);
    EXPECT_EQ(VisibleTips(), Tips{"later"});
    // The first widget was free again after 7 s, so no second one was made.
    EXPECT_EQ(TipWidgets().size(), 1u);
}

TEST_F(UIManagerTips, ATipAfterTheQueueRanDryShowsAtOnceOnANewWidget) {
    manager->ShowFlyTip("first", 2);
    RunFor(0.35);  // the 0.3 s call found the queue empty; the first tip is still up
    EXPECT_FALSE(manager->isShowFlyTip);
    manager->ShowFlyTip("second", 2);
    EXPECT_EQ(VisibleTips(), (Tips{"first", "second"}));
    EXPECT_EQ(TipWidgets().size(), 2u);
}

TEST_F(UIManagerTips, TheManagerIsTheInstanceAndSurvivesSceneChanges) {
    EXPECT_EQ(&UIManager::Instance(e()), manager);
    e().LoadScene("Next", [](Scene&) {});
    Step();
    // A fatal check, because the lines below use the pointer.
    ASSERT_EQ(&UIManager::Instance(e()), manager);
    manager->ShowFlyTip("still here", 2);
    EXPECT_EQ(VisibleTips(), Tips{"still here"});
}

TEST_F(UIManagerTips, GameIconsComeFromTheIconFolderAndAMissingOneIsLogged) {
    EXPECT_EQ(manager->GetGameIcon("no_such_icon"), nullptr);
    EXPECT_TRUE(te.log().Contains("获取ICON 失败，icon名字 ： no_such_icon"));
    EXPECT_EQ(manager->GetRectTransform(), &RectTransform::Of(manager->gameObject()));
}

class UIManagerCanvas : public UiSceneTest,
                        public ::testing::WithParamInterface<std::tuple<int, int, Vec2>> {};

TEST_P(UIManagerCanvas, ReferenceResolutionFollowsTheScreensOrientation) {
    auto [width, height, reference] = GetParam();
    Boot(width, height);
    Vec2 got = manager->canvasScaler->referenceResolution;
    EXPECT_EQ(got.x, reference.x);
    EXPECT_EQ(got.y, reference.y);
}

// Each entry is width, height and expected reference. The square screen pins the tie: equal sides
// count as landscape.
INSTANTIATE_TEST_SUITE_P(Screens, UIManagerCanvas,
                         ::testing::Values(std::tuple{1080, 2340, Vec2{1080, 1920}},
                                           std::tuple{2340, 1080, Vec2{1920, 1080}},
                                           std::tuple{1000, 1000, Vec2{1920, 1080}}));

}  // namespace
}  // namespace mirevo::testing
