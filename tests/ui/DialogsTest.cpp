/*
 * Drives the message box, flying tip, loading panel, advert carousel and rating panel through a
 * booted UI scene. Tests open a panel, usually through the manager, tap its buttons or let time
 * run, and then read the widgets back. Links are checked through the addresses the platform
 * recorded. The message box is one shared object, so what one call leaves in it can show up in the
 * next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/AdsPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MessageBoxUI.h"
#include "ui/RateUsPanel.h"

namespace mirevo::testing {
namespace {

class Dialogs : public UiSceneTest {
protected:
    void SetUp() override { Boot(); }
    MessageBoxUI& box() { return *manager->messageBoxUI; }
};

TEST_F(Dialogs, TheOneButtonFormKeepsTheLastLabelAndHidesTheSecondButton) {
    manager->ShowTwoBtnBox("去看看？", "前往", "就不", nullptr, nullptr);
    EXPECT_TRUE(box().cancelButton->gameObject().activeSelf());
    EXPECT_EQ(box().cancelText->text(), "就不");
    // An empty label means "leave the text alone", so the OK button still carries the word set by
    // the two-button form above.
    manager->ShowOneBtnBox("网络不可用", "", nullptr);
    EXPECT_TRUE(box().IsShow());
    EXPECT_EQ(box().contentText->text(), "网络不可用");
    EXPECT_EQ(box().okText->text(), "前往");
    EXPECT_FALSE(box().cancelButton->gameObject().activeSelf());
}

TEST_F(Dialogs, ButtonsCallTheirCallbackBeforeTheBoxHides) {
    std::vector<std::string> seen;
    manager->ShowTwoBtnBox(
        "?", "", "",
        [&] {
            seen.push_back(box().IsShow() ? "ok while shown" : "ok while hidden");
            // Reopens the box from inside its own click. The hide that follows the callback wins,
            // which leaves the new text in a hidden box.
            manager->ShowOneBtnBox("next", "", nullptr);
        },
        [&] { seen.push_back("cancel"); });
    Tap(box().okButton->gameObject());
    EXPECT_EQ(seen, std::vector<std::string>{"ok while shown"});
    // The box the callback opened is hidden by the click that opened it.
    EXPECT_FALSE(box().IsShow());
    EXPECT_EQ(box().contentText->text(), "next");

    manager->ShowTwoBtnBox("?", "", "", nullptr, nullptr);
    // Invokes the event directly, without a tap. A cancel callback left over from the first box
    // would add a second entry to seen.
    box().cancelButton->onClick.Invoke();
    // The two-button form replaced both callbacks with none.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(box().IsShow());
}

TEST_F(Dialogs, TheCloseButtonHidesWithoutACallback) {
    int calls = 0;
    // Both callbacks raise the same counter, so a zero rules out either of them.
    manager->ShowTwoBtnBox(
        "?", "", "", [&] { ++calls; }, [&] { ++calls; });
    Tap(box().closeBtn->gameObject());
    EXPECT_FALSE(box().IsShow());
    EXPECT_EQ(calls, 0);
}

TEST_F(Dialogs, TheBoxGrowsWithItsContent) {
    manager->ShowOneBtnBox("短", "", nullptr);
    float shortHeight = box().bodyRect->rect().height;
    std::string longText;
    // Twelve repeats make the text long enough to push the body past its minimum height, which is
    // exactly where the short text leaves it.
    for (int i = 0; i < 12; ++i) {
        longText += "这是一段很长的说明文字，";
    }
    manager->ShowOneBtnBox(longText, "", nullptr);
    EXPECT_GT(box().bodyRect->rect().height, shortHeight);
    EXPECT_EQ(shortHeight, box().bodyMinHeight);
}

TEST_F(Dialogs, ATipShownAgainRestartsItsTimer) {
    manager->ShowFlyTip("first", 2);
    MessageTipUI* tip = TipWidgets().at(0);
    int hides = 0;
    tip->ShowTip(
        "a", [&] { ++hides; }, 2);
    // The first timer would end at 2 s. The second call, made at 1 s, moves the end to 3 s, so the
    // tip is still up at 2.9 s and gone by 3.1 s. One hide in total means the replaced callback
    // never ran.
    RunFor(1);
    tip->ShowTip(
        "b", [&] { ++hides; }, 2);
    RunFor(1.9);
    EXPECT_TRUE(tip->IsShow());
    EXPECT_EQ(tip->content->text(), "b");
    EXPECT_EQ(hides, 0);
    RunFor(0.2);
    EXPECT_FALSE(tip->IsShow());
    EXPECT_EQ(hides, 1);
}

TEST_F(Dialogs, TheLoadingPanelShowsOnTopWithItsTipAndTurnsItsSpinner) {
    LoadingPanel& loading = *manager->loadingPanel;
    loading.Show("兑换中……");
    SceneObject& canvas = manager->rootCanvas->gameObject();
    // The last child is drawn after its siblings, so being last puts the panel on top.
    EXPECT_EQ(&canvas.child(canvas.childCount() - 1), &loading.gameObject());
    EXPECT_EQ(loading.loadingTip->text(), "兑换中……");
    RunFor(0.1);
    EXPECT_FLOAT_EQ(loading.spinner->localRotation(), -45);
    loading.Hide();
    EXPECT_FALSE(loading.IsShow());
}

class Carousel : public UiSceneTest {
protected:
    void SetUp() override { Boot(); }
    // Searches the scene on each call, so the panel must still exist when this is used.
    AdsPanel& ads() { return *e().FindObjectOfType<AdsPanel>(); }
};

TEST_F(Carousel, NextAndPreviousWrapAround) {
    ASSERT_EQ(ads().data.size(), 2u);
    struct Case {
        int from;
        bool next;
        int to;
    };
    // With two entries both directions lead to the other one: next from 1 would be 2 and wraps to
    // 0, previous from 0 would be -1 and wraps to 1.
    for (Case c : {Case{1, true, 0}, Case{1, false, 0}, Case{0, false, 1}, Case{0, true, 1}}) {
        ads().curIndex = c.from;
        c.next ? ads().MoveNext() : ads().MovePrevious();
        EXPECT_EQ(ads().curIndex, c.to) << c.from << (c.next ? " next" : " previous");
    }
    // Entry 1 is the players' group.
    EXPECT_EQ(ads().freeButtonText->text(), "加群");
    ads().UpdateBackground(0);
    EXPECT_EQ(ads().freeButtonText->text(), "免费玩");
}

TEST_F(Carousel, OutOfRangeIndexesAndEmptyDataAreIgnored) {
    ads().UpdateBackground(1);
    // Index 2 is one past the end of the two entries, so the current index stays at 1.
    ads().UpdateBackground(2);
    EXPECT_EQ(ads().curIndex, 1);
    ads().data.clear();
    ads().ShowAds();
    EXPECT_FALSE(ads().IsShow());
}

TEST_F(Carousel, TheActionOpensTheEntrysLinkAndThePanelDestroysItself) {
    // The handle turns false once the panel is destroyed, where a plain pointer would dangle.
    Handle<AdsPanel> panel(&ads());
    ads().ShowAds();
    ads().UpdateBackground(1);
    Tap(ads().freePlayButton->gameObject());
    EXPECT_EQ(platform->openedUrls, std::vector<std::string>{"https://qm.qq.com/q/Mv3kTq8ZcW"});
    // Gives the destruction a frame to take effect before the handle is read.
    Step();
    EXPECT_FALSE(panel);
}

TEST_F(Dialogs, TheRateButtonOpensTheGamesStorePage) {
    auto* rate = e().FindObjectOfType<RateUsPanel>();
    rate->Show();
    EXPECT_EQ(rate->contentText->text(), "留下你的宝贵意见");
    Tap(rate->rateButton->gameObject());
    // The whole list is compared, so a second request from the same tap would fail too.
    EXPECT_EQ(platform->openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavogames.mirevo"});
}

}  // namespace
}  // namespace mirevo::testing
