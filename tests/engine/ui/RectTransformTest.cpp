/*
 * Checks how anchors, pivot, size and position become rectangles, and how the canvas scales to the
 * output. Most tests set up a parent of known size, change a child's RectTransform, run a layout
 * pass and compare the child's place in the parent's space. World corners are also read without a
 * pass, to show that they do not depend on one having run. The canvas tests cover the scale factor
 * by itself and then a live canvas whose scaler changes between passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;

class Rects : public UiTest {};

/// The child's rectangle in its parent's space, from its placed local position.
Rect InParent(SceneObject& child) {
    // rect() is measured from the child's pivot, and the local position says where that pivot lies
    // in the parent, so their sum is the rectangle there. Scale and rotation are left out, so this
    // suits children that have neither.
    Rect r = RectTransform::Of(child).rect();
    Vec3 at = child.localPosition();
    return {at.x + r.x, at.y + r.y, r.width, r.height};
}

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(Rects, AnchorsPivotSizeAndPositionGiveTheRectangleInThePixelsOfTheParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect want;  // in the parent's space; the parent is 400 × 200 around its centre
    };
    // The size is the anchors' span of the parent plus sizeDelta, and the pivot lies at the anchor
    // point plus the anchored position. In the upper-left case the anchor is (-200, 100) and the
    // pivot (-190, 80); the pivot is the top edge, so y starts at 80 - 50 = 30. In the stretched
    // case the width is 400 - 20 = 380.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"upper-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {-190, 30, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, -95, 400, 30}},
        {"right middle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-10, 0}, {110, -40, 80, 80}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {100, 40},
         {0, 0},
         {-25, -30, 100, 40}},
    };
    SceneObject& parent = Box(canvasObject, "Parent", {0, 0}, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& child = parent.CreateChild(c.name);
        RectTransform& rect = RectTransform::Of(child);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);

        // Read before any layout pass, then after one: both must agree.
        Vec2 corners[4];
        rect.GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, in output pixels. The parent
        // sits at the centre of the canvas, so taking off half the output gives its own space.
        ExpectRect({corners[0].x - kWidth / 2.0f, corners[0].y - kHeight / 2.0f, corners[2].x - corners[0].x,
                    corners[2].y - corners[0].y},
                   c.want);
        UiWorld::Of(e).Layout();
        ExpectRect(InParent(child), c.want);
        EXPECT_EQ(rect.anchoredPosition(), c.anchored);
    }
}

TEST_F(Rects, OffsetsMoveOneEdgeOnly) {
    SceneObject& parent = Box(canvasObject, "Parent", {0, 0}, {400, 200});
    RectTransform& rect = RectTransform::Of(parent.CreateChild("Root"));
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors at the corners a zero size matches the parent, so both offsets start at
    // zero.
    rect.SetSizeDelta({0, 0});
    // The top inset of the screens: the upper edge comes down, the right edge stays.
    rect.SetOffsetMax({0, -60});
    UiWorld::Of(e).Layout();
    ExpectRect(InParent(rect.gameObject()), {-200, -100, 400, 140});
    EXPECT_EQ(rect.offsetMax(), (Vec2{0, -60}));
    EXPECT_EQ(rect.offsetMin(), (Vec2{0, 0}));
    rect.SetOffsetMin({15, 0});
    UiWorld::Of(e).Layout();
    // The left edge moves in by 15 and the width shrinks to 385, while the top inset set before
    // still holds the height at 140.
    ExpectRect(InParent(rect.gameObject()), {-185, -100, 385, 140});
}

TEST_F(Rects, TheAnchoredPositionFollowsTheObjectAndSurvivesAResizeOfTheParent) {
    SceneObject& parent = Box(canvasObject, "Parent", {0, 0}, {400, 200});
    SceneObject& child = parent.CreateChild("Child");
    RectTransform& rect = RectTransform::Of(child);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-20, -10});
    UiWorld::Of(e).Layout();
    // The parent's upper-right corner is (200, 100) from its centre, and (-20, -10) from there is
    // (180, 90).
    EXPECT_EQ(child.localPosition(), (Vec3{180, 90, 0}));

    // A tween or code moving the object moves the anchored position with it.
    child.SetLocalPosition({150, 50, 0});
    // Read with no layout pass in between: (150, 50) less the corner (200, 100). The pass that
    // follows must keep the object there and not put it back at (180, 90).
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-50, -50}));
    UiWorld::Of(e).Layout();
    EXPECT_EQ(child.localPosition(), (Vec3{150, 50, 0}));

    // The parent grows: the child keeps its place against the upper-right corner.
    RectTransform::Of(parent).SetSizeDelta({600, 400});
    UiWorld::Of(e).Layout();
    EXPECT_EQ(child.localPosition(), (Vec3{250, 150, 0}));
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-50, -50}));

    // New anchors keep the anchored position too, so the child moves to the new reference point.
    rect.SetAnchors({0, 0}, {0, 0});
    UiWorld::Of(e).Layout();
    // The reference is now the lower-left corner (-300, -200), and the same (-50, -50) from there
    // gives (-350, -250).
    EXPECT_EQ(child.localPosition(), (Vec3{-350, -250, 0}));
}

TEST_F(Rects, ScaleAndRotationOfTheObjectApplyOnTopOfTheLayout) {
    SceneObject& popup = Box(canvasObject, "Popup", {100, 0}, {200, 100});
    popup.SetLocalScale({0.5f, 0.5f, 1});
    Vec2 corners[4];
    RectTransform::Of(popup).GetWorldCorners(corners);
    // Half scale leaves 100 × 50 around the pivot at (100, 0), so x runs from 50 to 150 and y from
    // -25 to 25.
    EXPECT_EQ(corners[0], Screen({50, -25}));
    EXPECT_EQ(corners[2], Screen({150, 25}));
    popup.SetLocalScale({1, 1, 1});
    popup.SetLocalRotation(90);
    RectTransform::Of(popup).GetWorldCorners(corners);
    // A positive quarter turn is counter-clockwise: the corner at (-100, -50) from the pivot goes
    // to (50, -100), which is (150, -100) on the canvas.
    EXPECT_NEAR(corners[0].x, Screen({150, 0}).x, 1e-3f);
    EXPECT_NEAR(corners[0].y, Screen({0, -100}).y, 1e-3f);
}

TEST(CanvasScaler, BlendsTheWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float want;
    };
    // Halfway in log space is the geometric mean of the two ratios. At 1080 × 2340 they are 1 and
    // 2340 / 1920. At 2340 × 1080 they are 2340 / 1080 and 1080 / 1920, whose product is the same,
    // so both screens share this value; a plain average would give about 1.36 for the second.
    const float mid = std::sqrt(2340.0f / 1920.0f);
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},
        {{540, 960}, 0.5f, 0.5f},
        {{540, 960}, 1, 0.5f},
        {{1080, 1920}, 0, 1},
        {{1080, 1920}, 0.5f, 1},
        {{1080, 1920}, 1, 1},
        {{1080, 2340}, 0, 1},
        {{1080, 2340}, 0.5f, mid},
        {{1080, 2340}, 1, 2340.0f / 1920.0f},
        {{2340, 1080}, 0, 2340.0f / 1080.0f},
        {{2340, 1080}, 0.5f, mid},
        {{2340, 1080}, 1, 1080.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, {1080, 1920}, c.match), c.want, 1e-5f);
    }
}

TEST_F(Rects, TheCanvasCoversTheOutputAndFollowsItsScalerAtRunTime) {
    auto& scaler = *canvasObject.GetComponent<CanvasScaler>();
    UiWorld& world = UiWorld::Of(e);
    world.Layout(1080, 2340);
    EXPECT_EQ(RectTransform::Of(canvasObject).rect().size(), (Vec2{1080, 2340}));
    // Scaler fields are plain values, so a change takes effect at the next Layout. Matching the
    // height makes the canvas 1920 units tall: 2340 pixels divided by the factor.
    scaler.matchWidthOrHeight = 1;
    world.Layout(1080, 2340);
    EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(RectTransform::Of(canvasObject).rect().height, 1920, 1e-2f);
    // The UI manager turns the reference round for a landscape screen.
    scaler.referenceResolution = {1920, 1080};
    world.Layout(2340, 1080);
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5f);
    // The root canvas is placed at the centre of the output, in pixels.
    EXPECT_EQ(canvasObject.localPosition(), (Vec3{1170, 540, 0}));
}

}  // namespace
}  // namespace mirevo
