/*
 * Checks how panels show, hide and close, on a test engine stepped by hand in frames of 0.02 s.
 * The fixture builds a plain panel with a close button and a tweened pop-up in one scene, then
 * runs one frame so both are wired before a test touches them. The plain panel's visibility is
 * checked right after the call, while the pop-up needs frames to pass, since its scale and
 * visibility follow a tween.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"
#include "ui/BasePanelUI.h"
#include "ui/BasePanelV2.h"

namespace mirevo::testing {
namespace {

class CountingPanel : public BasePanelUI {
public:
    using BasePanelUI::Show;
    // Counts the calls that arrive through the virtual Hide, then passes them to the base so the
    // panel still hides.
    void Hide() override {
        ++hides;
        BasePanelUI::Hide();
    }
    int hides = 0;
};

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        te->AddSystem(std::make_unique<TweenSystem>());
        Scene& scene = te->CreateScene("Panels");
        te->SetActiveScene(scene);
        SceneObject& obj = scene.CreateObject("Panel");
        panel = &obj.AddComponent<CountingPanel>();
        SceneObject& root = obj.CreateChild("Root");
        panel->rootRect = &RectTransform::Of(root);
        close = &root.AddComponent<Button>();
        panel->closeBtn = close;

        SceneObject& popObj = scene.CreateObject("PopUp");
        pop = &popObj.AddComponent<BasePanelV2>();
        SceneObject& main = popObj.CreateChild("Main");
        pop->mainRoot = &RectTransform::Of(main);
        SceneObject& content = main.CreateChild("Content");
        pop->aniRoot = &RectTransform::Of(content);
        main.SetActive(false);
        te->Frame(kFrame);  // Start wires both
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.4 s gives 20 frames, and a quotient just
        // under 3 still gives 3.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            te->Frame(kFrame);
        }
    }

    static constexpr double kFrame = 0.02;
    TestEngine te;
    CountingPanel* panel = nullptr;
    Button* close = nullptr;
    BasePanelV2* pop = nullptr;
};

TEST_F(Panels, TheHideCallbackRunsOnEveryHideUntilReplaced) {
    int calls = 0;
    panel->Show([&] { ++calls; });
    EXPECT_TRUE(panel->IsShow());
    panel->Hide();
    // Hiding a hidden panel still runs the callback, hence two calls.
    panel->Hide();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(calls, 2);
    panel->Show(nullptr);
    panel->Hide();
    EXPECT_EQ(calls, 2);
}

TEST_F(Panels, TheCloseButtonHidesThroughTheOverride) {
    panel->Show();
    close->onClick.Invoke();
    EXPECT_EQ(panel->hides, 1);
    EXPECT_FALSE(panel->IsShow());
}

TEST_F(Panels, OnCloseSkipsTheCallbackAndDestroysThePanel) {
    int calls = 0;
    // The handle is taken while the panel lives, because the raw pointer must not be used once the
    // panel is destroyed.
    Handle<CountingPanel> handle(panel);
    panel->Show([&] { ++calls; });
    panel->OnClose();
    te->Frame(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle);
}

TEST_F(Panels, APopUpStartsCollapsedAndGrowsWhenShown) {
    EXPECT_EQ(pop->aniRoot->gameObject().localScale().x, 0);
    pop->Show();
    EXPECT_TRUE(pop->IsShow());
    Run(0.4);
    EXPECT_FLOAT_EQ(pop->aniRoot->gameObject().localScale().x, 1);
}

TEST_F(Panels, APopUpCountsAsShownForTheWholeHide) {
    int hidden = 0;
    pop->Show([&] { ++hidden; });
    Run(0.4);
    pop->Hide();
    for (int i = 0; i < 14; ++i) {  // 0.28 s of the 0.3 s shrink
        te->Frame(kFrame);
        EXPECT_TRUE(pop->IsShow());
    }
    // Three more frames bring the total to 0.34 s, past the end of the shrink.
    Run(0.06);
    EXPECT_FALSE(pop->IsShow());
    EXPECT_EQ(hidden, 1);
}

TEST_F(Panels, AShowDuringTheHideKeepsThePopUpAndSkipsItsCallback) {
    int hidden = 0;
    pop->Show([&] { ++hidden; });
    Run(0.4);
    pop->Hide();
    Run(0.1);
    float shrunk = pop->aniRoot->gameObject().localScale().x;
    EXPECT_NE(shrunk, 1);  // InBack swells a little before it shrinks
    pop->Show();
    // One second outlasts both tweens, so a hide still pending would show up in the checks below.
    Run(1);
    EXPECT_TRUE(pop->IsShow());
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(pop->aniRoot->gameObject().localScale().x, 1);
}

}  // namespace
}  // namespace mirevo::testing
