/*
 * Drives a vertical list with simulated drags and frames, then checks where its content ends up,
 * how fast it moves and which row lies under a point. The fixture nests view, viewport and
 * content, lets a grid set the content's height, and runs one frame so that layout is done before
 * a test body starts. Drag sends a press, one move and one frame per step, and the release, so a
 * test first sees the list as the finger leaves it. The frames run after that play out the glide
 * or the spring back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;
using Type = PointerEvent::Type;

// Thirty of these steps make one second, which the glide test counts on.
constexpr double kFrame = 1.0 / 30.0;

/// A 400 × 600 vertical list of 20 rows 100 high, at the top of its content.
class Scrolling : public UiTest {
protected:
    Scrolling() {
        SceneObject& view = Panel(canvasObject, "ScrollView", {0, 0}, {400, 600});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        SceneObject& viewport = Box(view, "Viewport", {0, 0}, {0, 0});
        RectTransform::Of(viewport).SetAnchors({0, 0}, {1, 1});
        SceneObject& list = viewport.CreateChild("Content");
        content = &RectTransform::Of(list);
        // Anchors and pivot both sit on the viewport's top edge, so the content grows downwards:
        // an anchored y of 0 shows the first row and a larger y shows later ones.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto& grid = list.AddComponent<GridLayoutGroup>();
        grid.cellSize = {400, 100};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 1;
        grid.fitContentHeight = true;
        for (int i = 0; i < 20; ++i) {
            Panel(list, "Row" + std::to_string(i), {0, 0}, {10, 10});
        }
        scroll->content = content;
        scroll->viewport = &RectTransform::Of(viewport);
        e.Frame(kFrame);
    }

    /// Drags a finger from the view's centre by `step` per frame for `frames` frames, then lifts it.
    void Drag(Vec2 step, int frames) {
        Vec2 at{0, 0};
        Pointer(Type::Down, at);
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            Pointer(Type::Move, at);
            e.Frame(kFrame);
        }
        Pointer(Type::Up, at);
    }
    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, TheViewportClipsAndTheGridSizesTheContent) {
    EXPECT_NE(scroll->viewport->gameObject().GetComponent<RectMask>(), nullptr);
    // 20 rows of 100 make 2000, and with 600 in view the scroll range is 1400. The view's top is
    // at y 300, so 250 is 50 into the content (row 0) and -250 is 550 into it (row 5); at the far
    // end -250 is 1950 down, in row 19.
    EXPECT_FLOAT_EQ(content->rect().height, 2000);
    EXPECT_EQ(HitAt({0, 250}), &content->gameObject().child(0));
    EXPECT_EQ(HitAt({0, -250}), &content->gameObject().child(5));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1400, 1e-2f);
    EXPECT_EQ(HitAt({0, -250}), &content->gameObject().child(19));
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(y(), 700, 1e-2f);
}

TEST_F(Scrolling, ADragMovesTheContentWhichGlidesOnAndSlowsByTheDecelerationRate) {
    Drag({0, 30}, 8);
    float released = y();
    EXPECT_GT(released, 150);
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 500);
    for (int i = 0; i < 30; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_GT(y(), released + 100);
    // One second has passed, so the rate is the share of speed kept per second, not per frame.
    EXPECT_NEAR(scroll->velocity().y / v0, scroll->decelerationRate, 0.01f);
    for (int i = 0; i < 300; ++i) {
        e.Frame(kFrame);
    }
    // Decay alone would leave a tiny speed, so exact zero needs a cut-off.
    EXPECT_EQ(scroll->velocity().y, 0);
    float still = y();
    e.Frame(kFrame);
    EXPECT_EQ(y(), still);
    EXPECT_LE(still, 1400 + 1e-2f);
}

TEST_F(Scrolling, ElasticEndsGiveWayAndSpringBackWhileClampedEndsHold) {
    Drag({0, -40}, 6);
    float pulled = y();
    EXPECT_LT(pulled, -30);
    EXPECT_GT(pulled, -200) << "pulled 220 past the end, moved much less";
    for (int i = 0; i < 30; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_NEAR(y(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, -40}, 6);
    EXPECT_NEAR(y(), 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0);
    Drag({0, 60}, 6);
    for (int i = 0; i < 60; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_NEAR(y(), 1400, 1e-2f);
}

TEST_F(Scrolling, DraggingAListRowsButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    auto& button = content->gameObject().child(1).AddComponent<Button>();
    button.onClick.AddListener([&] { ++clicks; });
    // Row 1 spans y 100 to 200. No frame runs in this test, so the moves themselves must shift the
    // content. The move to 200 begins the drag and becomes its origin, so the move to 250 scrolls
    // by 50 and puts the row's centre at 200.
    Pointer(Type::Down, {0, 150});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    Pointer(Type::Move, {0, 200});
    EXPECT_NE(button.state(), Selectable::State::Pressed) << "the drag took the press over";
    EXPECT_EQ(y(), 0) << "the content follows the finger from where the drag began";
    Pointer(Type::Move, {0, 250});
    Pointer(Type::Up, {0, 250});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(y(), 50, 1e-3f);
    // A press that moves less than the threshold is still a click; the row is 50 higher now.
    Pointer(Type::Down, {0, 200});
    Pointer(Type::Move, {0, 205});
    Pointer(Type::Up, {0, 205});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mirevo
