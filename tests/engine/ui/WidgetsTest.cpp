/*
 * Checks the geometry and behaviour of images, grids, toggles and sliders without drawing
 * anything. The nine-slice test calls the quad builder directly; the others build widgets on the
 * fixture's canvas and read back rectangles, values and the notifications that listeners received.
 * Property changes take effect through a layout or a frame, so the grid test lays out again after
 * each change, and the toggle and slider tests run one frame before any input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;
using Type = PointerEvent::Type;

std::unique_ptr<Texture> BlankTexture(int w, int h) {
    // The pixels are never looked at; only the texture's size matters, for sprite sizes and
    // texture coordinates.
    return std::make_unique<Texture>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

TEST(NineSlice, CornersKeepTheirSizeEdgesStretchAndSmallRectanglesShrinkTheBorders) {
    auto texture = BlankTexture(64, 64);
    // The sprite covers texture pixels 2 to 32 both ways, so 10 pixel borders cut it at 2, 12, 22
    // and 32.
    Sprite sprite(*texture, {2, 2, 30, 30});
    UiQuad quads[9];
    // Borders of 10 px on a 100 × 50 rectangle: columns at 0, 10, 90, 100 and rows at 0, 10, 40, 50.
    ASSERT_EQ(SliceQuads({0, 0, 100, 50}, sprite, {10, 10, 10, 10}, 1, true, quads), 9);
    const float px = 1.0f / 64;
    // Quads run from left to right and then from the bottom row up, so 0, 4 and 8 form the
    // diagonal. Positions have y up but texture rows count downwards, so the lowest quad takes the
    // sprite's last rows, 22 to 32.
    EXPECT_EQ(quads[0], (UiQuad{0, 0, 10, 10, 2 * px, 22 * px, 12 * px, 32 * px})) << "lower-left corner";
    EXPECT_EQ(quads[4], (UiQuad{10, 10, 90, 40, 12 * px, 12 * px, 22 * px, 22 * px})) << "middle";
    EXPECT_EQ(quads[8], (UiQuad{90, 40, 100, 50, 22 * px, 2 * px, 32 * px, 12 * px})) << "upper-right corner";

    EXPECT_EQ(SliceQuads({0, 0, 100, 50}, sprite, {10, 10, 10, 10}, 1, false, quads), 8) << "no middle";
    EXPECT_EQ(SliceQuads({0, 0, 100, 50}, sprite, {10, 10, 10, 10}, 2, true, quads), 9);
    EXPECT_EQ(quads[0].x1, 20) << "two canvas units a pixel";
    // 15 wide with 10 + 10 of border: the borders shrink to 7.5 and the middle column goes.
    ASSERT_EQ(SliceQuads({0, 0, 15, 50}, sprite, {10, 10, 10, 10}, 1, true, quads), 6);
    // Both borders shrink in proportion: 10 × 15 / 20 = 7.5. Two columns by three rows leave six
    // quads, and quad 1 is now the right column.
    EXPECT_EQ(quads[0].x1, 7.5f);
    EXPECT_EQ(quads[1].x0, 7.5f);
    // Only the drawn size shrinks. The right border still shows all of its 10 pixels, so it starts
    // at 22 in the texture.
    EXPECT_EQ(quads[1].u0, 22 * px);
    // Borders on one side only.
    ASSERT_EQ(SliceQuads({0, 0, 100, 50}, sprite, {0, 0, 10, 0}, 1, true, quads), 2);
    // The third border value is the right one: the first quad ends at 90 and stops 10 pixels short
    // of the sprite's right edge.
    EXPECT_EQ(quads[0], (UiQuad{0, 0, 90, 50, 2 * px, 2 * px, 22 * px, 32 * px}));
}

class Widgets : public UiTest {};

TEST_F(Widgets, NativeSizeIsTheSpritesPixelsAtItsPixelsPerUnit) {
    auto texture = BlankTexture(128, 64);
    Sprite sprite(*texture, {0, 0, 128, 64});
    Sprite dense(*texture, {0, 0, 128, 64}, 200);
    SceneObject& object = Box(canvasObject, "Icon", {0, 0}, {10, 10});
    // Separate anchors would tie the size to the parent. SetNativeSize has to bring the upper
    // anchor down to the lower one for the size in pixels to hold.
    RectTransform::Of(object).SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    auto& image = object.AddComponent<Image>();
    image.sprite = &sprite;
    image.SetNativeSize();
    EXPECT_EQ(RectTransform::Of(object).rect().size(), (Vec2{128, 64}));
    EXPECT_EQ(RectTransform::Of(object).anchorMax(), (Vec2{0.2f, 0.2f}));
    image.sprite = &dense;
    image.SetNativeSize();
    // Packed twice as densely as the default sprite, the same 128 × 64 pixels come out half as
    // large.
    EXPECT_EQ(RectTransform::Of(object).rect().size(), (Vec2{64, 32}));
}

TEST_F(Widgets, TheGridPlacesActiveChildrenCellByCellAndCanSizeItsRectangle) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Constraint constraint;
        G::Corner corner;
        G::Axis axis;
        TextAnchor alignment;
        std::vector<Vec2> want;  // centres of children 0, 1, 2 and 3, from the grid's upper-left corner
    };
    // The first centre is (10 + 50, -(5 + 30)) = (60, -35), and the steps are 110 across and 70
    // down. Flexible fits three columns, as 3 × 100 + 2 × 10 = 320 is within the 330 left by the
    // padding. Two columns take 210, so centring moves them by (330 - 210) / 2 = 60. Starting at
    // the upper right changes the order of filling but not where the block lies.
    const Case cases[] = {
        {"flexible rows of three",
         G::Constraint::Flexible,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{60, -35}, {170, -35}, {280, -35}, {60, -105}}},
        {"two columns",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{60, -35}, {170, -35}, {60, -105}, {170, -105}}},
        {"from the upper right",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{170, -35}, {60, -35}, {170, -105}, {60, -105}}},
        {"down the columns first",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {{60, -35}, {60, -105}, {170, -35}, {170, -105}}},
        {"centred",
         G::Constraint::FixedColumnCount,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperCenter,
         {{120, -35}, {230, -35}, {120, -105}, {230, -105}}},
    };
    SceneObject& object = Box(canvasObject, "Grid", {0, 0}, {350, 400});
    RectTransform& rect = RectTransform::Of(object);
    auto& grid = object.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 60};
    grid.spacing = {10, 10};
    grid.padding = {10, 10, 5, 5};
    // The flexible case ignores this count; the other cases use it as their number of columns.
    grid.constraintCount = 2;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(&Box(object, "Cell", {0, 0}, {1, 1}));
    }
    SceneObject& hidden = Box(object, "Hidden", {0, 0}, {1, 1});
    // Inactive children take no cell and, once the height is fitted, must not add a row.
    hidden.SetActive(false);
    Box(object, "Last", {0, 0}, {1, 1}).SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.constraint = c.constraint;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.childAlignment = c.alignment;
        UiWorld::Of(e).Layout();
        Rect r = rect.rect();
        for (size_t i = 0; i < cells.size(); ++i) {
            Vec3 at = cells[i]->localPosition();
            EXPECT_EQ(RectTransform::Of(*cells[i]).rect().size(), (Vec2{100, 60}));
            // Local positions are relative to the grid's pivot, so its left edge and top are
            // subtracted to measure from the upper-left corner.
            EXPECT_NEAR(at.x - r.x, c.want[i].x, 1e-3f) << i;
            EXPECT_NEAR(at.y - r.yMax(), c.want[i].y, 1e-3f) << i;
        }
    }
    grid.constraint = G::Constraint::FixedColumnCount;
    grid.fitContentHeight = true;
    UiWorld::Of(e).Layout();
    // Top padding, two rows with one gap, and bottom padding make 140.
    EXPECT_FLOAT_EQ(rect.rect().height, 5 + 60 + 10 + 60 + 5);
    hidden.SetActive(true);
    UiWorld::Of(e).Layout();
    // Five active children in two columns need a third row, which makes 210; the one named Last
    // stays inactive and isn't counted.
    EXPECT_FLOAT_EQ(rect.rect().height, 5 + 3 * 60 + 2 * 10 + 5);
}

TEST_F(Widgets, AToggleFlipsOnClickAndShowsItsCheckmarkOnlyWhenOn) {
    SceneObject& object = Panel(canvasObject, "Sound", {0, 0}, {120, 120});
    auto& toggle = object.AddComponent<Toggle>();
    Image& mark = *Panel(object, "Check", {0, 0}, {80, 80}).GetComponent<Image>();
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // The toggle starts off, and after this frame its checkmark must be hidden without any click.
    e.Frame(1.0 / 30);
    EXPECT_FALSE(mark.enabled());
    EXPECT_TRUE(UiInput::Click(e, object));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    // The second argument turns notification off: the checkmark follows the new value, but the
    // listener hears nothing, so just the click is recorded.
    toggle.SetIsOn(false, false);
    EXPECT_FALSE(mark.enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(Widgets, ASliderFollowsThePressAndTheDragAlongItsTrack) {
    SceneObject& object = Panel(canvasObject, "Volume", {0, 0}, {400, 40});
    auto& slider = object.AddComponent<Slider>();
    SceneObject& fill = Box(object, "Fill", {0, 0}, {0, 0});
    slider.fillRect = &RectTransform::Of(fill);
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    e.Frame(1.0 / 30);
    Pointer(Type::Down, {-100, 0});
    // The track runs from -200 to 200, so -100 is a quarter of the way: 2.5 of 10, rounded up to
    // 3.
    EXPECT_EQ(slider.value(), 3) << "a quarter along, rounded";
    Pointer(Type::Move, {-95, 0});
    Pointer(Type::Move, {100, 0});
    // 300 of 400 along gives 7.5, which rounds to 8.
    EXPECT_EQ(slider.value(), 8) << "drags from the first movement";
    Pointer(Type::Move, {900, 0});
    Pointer(Type::Up, {900, 0});
    // Far beyond the end of the track, the value stops at the maximum.
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(RectTransform::Of(fill).anchorMax().x, 1);
    // Listeners hear changes, not events: the move to -95 gives 2.625, which rounds to the same 3,
    // and the release at the end leaves 10 as it was.
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
    slider.direction = Slider::Direction::RightToLeft;
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.value(), 3);
    // From right to left the fill grows from the right edge, so a value of 3 in 10 starts it at 1
    // - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(RectTransform::Of(fill).anchorMin().x, 0.7f);
}

}  // namespace
}  // namespace mirevo
