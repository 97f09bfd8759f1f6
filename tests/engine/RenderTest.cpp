/*
 * Checks drawing and the parts around it on real engines: camera conversion, sprite loading, text
 * layout, glyphs, the list of renderers, animation, and the way platform events turn into
 * notifications and pointer events. Most tests build a small scene through the fixture's helpers,
 * add a render system and then compare either its statistics or the pixels of a captured PNG.
 * Three kinds of render system appear: a null one that only gives the camera a size, a headless
 * one that draws on request, and one bound to a window that draws in each frame. Expected pixels
 * follow from a view ten world units high, so a 960-pixel picture has 96 pixels per unit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/window/WindowSystem.h"
#include "tests/support/IgnoreDriverLeaks.h"
#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using testing::TestEngine;

// Opaque colours as 0xAARRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888, so they compare directly
// with what PixelAt returns.
constexpr Uint32 kRed = 0xFFFF0000;
constexpr Uint32 kGreen = 0xFF00FF00;
constexpr Uint32 kBlue = 0xFF0000FF;

/// A 100 × 100 picture (one world unit at 100 pixels per unit): left half `left`, right half `right`.
SDL_Surface* TwoTone(Uint32 left, Uint32 right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, 50, 100};
    SDL_Rect r{50, 0, 50, 100};
    SDL_FillRect(s, &l, left);
    SDL_FillRect(s, &r, right);
    return s;
}

// Works on 32-bit surfaces only: pitch is the row length in bytes, padding included, hence the
// division by 4 to step in pixels. Alpha is forced to 0xFF so that a comparison depends on colour
// alone. The point must lie inside the surface, with y counted down from the top.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000;
}

class Render : public ::testing::Test {
protected:
    // The three members are initialised in this order, and each needs the one before it.
    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");

    // The default position is ten units in front of the z = 0 plane where the tests put their
    // sprites, and the default tag makes it the camera that Camera::main finds.
    Camera& AddCamera(Vec3 at = {0, 0, -10}, std::string tag = Camera::kMainCameraTag) {
        SceneObject& obj = scene.CreateObject("Main Camera");
        obj.SetTag(std::move(tag));
        obj.SetLocalPosition(at);
        return obj.AddComponent<Camera>();
    }
    SpriteRenderer& AddSprite(const Sprite* sprite, Vec3 at, int order = 0) {
        SceneObject& obj = scene.CreateObject("Sprite");
        obj.SetLocalPosition(at);
        auto& r = obj.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = order;
        return r;
    }
    // The reference is taken before the move, because the unique_ptr is empty once the engine owns
    // the system.
    RenderSystem& AddRenderSystem(std::unique_ptr<RenderSystem> system) {
        RenderSystem& ref = *system;
        e.AddSystem(std::move(system));
        return ref;
    }
    /// Captures through `render` and reads the PNG back.
    SDL_Surface* Shot(RenderSystem& render) {
        // The same file is overwritten by each call within a test.
        auto file = t.dir() / "shot.png";
        EXPECT_TRUE(render.Capture(file));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr);
        // A loaded PNG may come in another pixel format, and PixelAt reads ARGB8888 only. The
        // caller frees the converted surface.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }
};

// Screen points are in pixels from the bottom left corner, with z as the distance from the camera;
// eye is the camera's position.
struct ScreenCase {
    int width;
    int height;
    Vec3 eye;
    Vec3 screen;
    Vec3 world;
};

// Each row is checked in both directions. At 540 × 960 a unit is 960 / 10 = 96 pixels, so with the
// eye at (1, -2) the point 96 right of and 48 above the centre is world (1 + 1, -2 + 0.5) = (2,
// -1.5). At 1080 × 2340 a unit is 234 pixels and half the width is 1080 / 468 units. Screen z 10
// from an eye at z -10 gives world z 0.
TEST_F(Render, CameraConvertsBetweenScreenAndWorldBothWays) {
    const ScreenCase cases[] = {
        {540, 960, {0, 0, -10}, {0, 0, 10}, {-2.8125f, -5, 0}},
        {540, 960, {0, 0, -10}, {540, 960, 10}, {2.8125f, 5, 0}},
        {540, 960, {0, 0, -10}, {270, 480, 10}, {0, 0, 0}},
        {540, 960, {1, -2, -10}, {270 + 96, 480 + 48, 10}, {2, -1.5f, 0}},
        {1080, 2340, {0, 0, -10}, {0, 0, 10}, {-1080.0f / 468, -5, 0}},
        {1080, 2340, {0, 0, -10}, {1080, 2340, 10}, {1080.0f / 468, 5, 0}},
        {1080, 2340, {1, -2, -10}, {540 + 234, 1170 - 117, 10}, {2, -2.5f, 0}},
    };
    for (const auto& c : cases) {
        // The picture size is fixed when the render system is made, so each row gets an engine of
        // its own.
        TestEngine fresh;
        Engine& engine = fresh.engine();
        Scene& s = engine.CreateScene("Game");
        engine.AddSystem(RenderSystem::Null(engine, c.width, c.height));
        SceneObject& obj = s.CreateObject("Main Camera");
        obj.SetTag(Camera::kMainCameraTag);
        obj.SetLocalPosition(c.eye);
        Camera& camera = obj.AddComponent<Camera>();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.screen.x) + "," + std::to_string(c.screen.y));
        EXPECT_EQ(camera.pixelWidth(), c.width);
        EXPECT_EQ(camera.pixelHeight(), c.height);
        Vec3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y, 1e-4);
        EXPECT_NEAR(world.z, c.world.z, 1e-4);
        Vec3 back = camera.WorldToScreenPoint(c.world);
        // The tolerance is wider in pixels than in units: at 96 pixels per unit, 1e-4 units is
        // already about 0.01 pixel.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
    }
}

// Walks one scene through the conditions in turn: no camera, one with another tag, a tagged one,
// that one inactive.
TEST_F(Render, MainCameraIsTheActiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera& other = AddCamera({0, 0, -10}, "Untagged");
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera& main = AddCamera();
    EXPECT_EQ(Camera::main(e), &main);
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(e), nullptr);
    // Changing the tag of a camera that already exists is enough; it need not be added again.
    other.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(e), &other);
}

TEST_F(Render, SpritesLoadByResourcePathAndAMissingOneIsLoggedOnce) {
    const Sprite* bug = Sprites(e).Get("Art/Board/bug_normal");
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->width(), 128);
    EXPECT_EQ(bug->height(), 128);
    // 128 pixels at 100 pixels per unit make 1.28 units.
    EXPECT_FLOAT_EQ(bug->worldSize().x, 1.28f);
    // The same address shows that a second request returns the sprite already loaded.
    EXPECT_EQ(Sprites(e).Get("Art/Board/bug_normal"), bug);

    EXPECT_EQ(Sprites(e).Get("Art/Board/no_such_sprite"), nullptr);
    // The repeated request is deliberate: a failed lookup has to be remembered, or the log would
    // hold two entries.
    EXPECT_EQ(Sprites(e).Get("Art/Board/no_such_sprite"), nullptr);
    EXPECT_EQ(t.log().Count("no_such_sprite"), 1);
}

struct AnchorCase {
    TextAnchor anchor;
    float column;  // where the point sits across the box: 0 left edge, 1 right edge
    float row;     // 0 top edge, 1 bottom edge
};

// The layout's origin is the anchor point and y grows upwards, so the box runs from left to left +
// width and from top down to top - height. For a box 200 wide and 60 high, MiddleCenter gives left
// -100 and top 30, while LowerRight gives left -200 and top 60, which puts the box above and to
// the left of the point.
TEST_F(Render, TheNineAnchorsPlaceTheTextBoxAroundItsPoint) {
    GlyphAtlas* atlas = RenderWorld::Of(e).glyphs();
    ASSERT_NE(atlas, nullptr);
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
        {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    constexpr float kInkSlack = 3;  // pixels a glyph's ink may hang past its advance
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLayout layout;
        LayoutText(*atlas, "Gold +1.5K 金币", 48, false, c.anchor, layout);
        ASSERT_FALSE(layout.quads.empty());
        // Without a real width the check on left would hold for each column, since zero times
        // anything is zero.
        EXPECT_GT(layout.width, 100);
        EXPECT_NEAR(layout.left, -layout.width * c.column, 1e-3);
        EXPECT_NEAR(layout.top, layout.height * c.row, 1e-3);
        // The starting values lie far outside the text, so the first quad replaces all four.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : layout.quads) {
            minX = std::min(minX, q.x0);
            maxX = std::max(maxX, q.x1);
            minY = std::min(minY, q.y0);
            maxY = std::max(maxY, q.y1);
        }
        EXPECT_GE(minX, layout.left - kInkSlack);
        EXPECT_LE(maxX, layout.left + layout.width + kInkSlack);
        EXPECT_GE(minY, layout.top - layout.height - kInkSlack);
        EXPECT_LE(maxY, layout.top + kInkSlack);
    }
    // The cases as the board uses them: the text lies on the inner side of the wall it came from.
    TextLayout lower, upper, right, left;
    LayoutText(*atlas, "+1.5K", 48, false, TextAnchor::LowerCenter, lower);
    LayoutText(*atlas, "+1.5K", 48, false, TextAnchor::UpperCenter, upper);
    LayoutText(*atlas, "+1.5K", 48, false, TextAnchor::MiddleRight, right);
    LayoutText(*atlas, "+1.5K", 48, false, TextAnchor::MiddleLeft, left);
    auto all = [](const TextLayout& l, auto pred) {
        return std::all_of(l.quads.begin(), l.quads.end(), pred);
    };
    // The vertical checks allow no slack, unlike the horizontal ones, where ink may hang past the
    // advance.
    EXPECT_TRUE(all(lower, [](const GlyphQuad& q) { return q.y0 >= 0; }));
    EXPECT_TRUE(all(upper, [](const GlyphQuad& q) { return q.y1 <= 0; }));
    EXPECT_TRUE(all(right, [](const GlyphQuad& q) { return q.x1 <= kInkSlack; }));
    EXPECT_TRUE(all(left, [](const GlyphQuad& q) { return q.x0 >= -kInkSlack; }));
}

// Compares a two-line text with its own second line laid out alone at the same size and anchor.
TEST_F(Render, LinesBreakAndAlignWithTheAnchor) {
    GlyphAtlas* atlas = RenderWorld::Of(e).glyphs();
    ASSERT_NE(atlas, nullptr);
    TextLayout one, two;
    LayoutText(*atlas, "升级", 40, false, TextAnchor::UpperRight, one);
    LayoutText(*atlas, "员工升级\n升级", 40, false, TextAnchor::UpperRight, two);
    EXPECT_FLOAT_EQ(two.height, one.height * 2);
    // The first line has four characters against two, so about twice the width is expected; 1.9
    // leaves some room.
    EXPECT_GT(two.width, one.width * 1.9f);
    // The short second line is right-aligned: its last glyph ends where the first line's does.
    EXPECT_NEAR(two.quads.back().x1, two.quads[3].x1, 1.0f);
}

TEST_F(Render, EveryCharacterOfChineseTextHasAGlyph) {
    GlyphAtlas* atlas = RenderWorld::Of(e).glyphs();
    ASSERT_NE(atlas, nullptr);
    const std::string text = "金币不足！升级员工，修复漏洞：离线奖励×2，成就达成。繁體字測試";
    size_t pos = 0;
    char32_t cp = 0;
    int count = 0;
    // NextCodepoint moves pos past the character it read and returns false at the end of the text.
    while (NextCodepoint(text, pos, cp)) {
        ++count;
        EXPECT_TRUE(atlas->face().HasGlyph(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
        // Having a glyph in the font is not enough: a null page would mean that it did not reach
        // the atlas.
        EXPECT_NE(atlas->Find(cp, 32, false).page, nullptr) << "U+" << std::hex << static_cast<uint32_t>(cp);
    }
    // The text has 32 characters, so this catches a loop that stops early and would otherwise
    // pass.
    EXPECT_GT(count, 30);
    EXPECT_FALSE(atlas->face().HasGlyph(0xE000));  // a private-use code point: the check can fail
}

// The valid part holds sequences of one, two, three and four bytes. 0xFF cannot begin a character
// and becomes one U+FFFD; the cut-off pair E9 87 at the end becomes a single U+FFFD, not one per
// byte.
TEST_F(Render, Utf8DecodingReadsMalformedBytesAsReplacements) {
    const std::string text = "a\xC3\xA9\xE9\x87\x91\xF0\x9F\x98\x80\xFF\xE9\x87";
    std::vector<char32_t> got;
    size_t pos = 0;
    char32_t cp = 0;
    while (NextCodepoint(text, pos, cp)) {
        got.push_back(cp);
    }
    EXPECT_EQ(got, (std::vector<char32_t>{U'a', U'é', U'金', U'😀', 0xFFFD, 0xFFFD}));
}

TEST_F(Render, GlyphsAreRasterisedOncePerSize) {
    GlyphAtlas* atlas = RenderWorld::Of(e).glyphs();
    ASSERT_NE(atlas, nullptr);
    TextLayout layout;
    LayoutText(*atlas, "金币金币", 40, false, TextAnchor::MiddleCenter, layout);
    size_t glyphs = atlas->glyphCount();
    // The same two characters at the same size, in another order and with another anchor, must add
    // nothing to the atlas.
    LayoutText(*atlas, "币金", 40, false, TextAnchor::LowerLeft, layout);
    EXPECT_EQ(atlas->glyphCount(), glyphs);
    // Nearby sizes share one snapped size and so one set of glyphs. For 46.08 the result must be
    // at least 46 and below 51; sizes beyond the limits, such as 0 and 5000, are clamped to them.
    EXPECT_EQ(GlyphAtlas::SnapPixelSize(46.08f), GlyphAtlas::SnapPixelSize(46.5f));
    EXPECT_GE(GlyphAtlas::SnapPixelSize(46.08f), 46);
    EXPECT_LT(GlyphAtlas::SnapPixelSize(46.08f), 51);
    EXPECT_EQ(GlyphAtlas::SnapPixelSize(0), GlyphAtlas::kMinPixelSize);
    EXPECT_EQ(GlyphAtlas::SnapPixelSize(5000), GlyphAtlas::kMaxPixelSize);
}

// Draws a scene whose overlaps have one right answer each and reads single pixels back. World (x,
// y) lands at column 270 + 96x and row 480 - 96y, because rows of the picture grow downwards.
TEST_F(Render, ASoftwareScreenshotShowsSpritesByOrderAndText) {
    RenderSystem& render = AddRenderSystem(RenderSystem::Headless(e, 540, 960));
    Camera& camera = AddCamera();
    camera.backgroundColor = Color::FromHex(0x102030);
    const Sprite* red = Sprites(e).Add("test/red", TwoTone(kRed, kRed));
    const Sprite* green = Sprites(e).Add("test/green", TwoTone(kGreen, kGreen));
    const Sprite* blue = Sprites(e).Add("test/blue", TwoTone(kBlue, kBlue));
    const Sprite* redBlue = Sprites(e).Add("test/redblue", TwoTone(kRed, kBlue));

    AddSprite(red, {0, 0, 0});       // 96 × 96 pixels around the centre (270, 480)
    AddSprite(green, {1, 0, 0}, 5);  // drawn over the blue one, made later but ordered lower
    AddSprite(blue, {1.2f, 0, 0});
    AddSprite(blue, {-1.5f, 2, 0});  // equal orders: the later one is on top
    AddSprite(green, {-1.3f, 2, 0});
    AddSprite(redBlue, {1, -2, 0}).flipX = true;  // mirrored: blue on the left
    SpriteRenderer& tinted = AddSprite(red, {-1, -2, 0});
    // Half transparent, so the background must show through where this sprite is sampled.
    tinted.color = Color{1, 1, 1, 0.5f};
    SceneObject& label = scene.CreateObject("Label");
    label.SetLocalPosition({0, 3.5f, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "金币 +1.5K";
    // A transparent shadow leaves the white ink as the thing the count below measures.
    text.shadowColor.a = 0;

    SDL_Surface* shot = Shot(render);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(PixelAt(shot, 270, 480), kRed);
    // Green covers columns 318 to 414 and blue about 337 to 433. Column 376 lies in both, where
    // order 5 wins although blue was added later; column 430 is past green's edge.
    EXPECT_EQ(PixelAt(shot, 270 + 96 + 10, 480), kGreen);  // where green and blue overlap
    EXPECT_EQ(PixelAt(shot, 270 + 115 + 45, 480), kBlue);  // blue alone
    // Blue covers about 78 to 174 and green about 97 to 193 here, so column 155 is in both and the
    // later sprite must show.
    EXPECT_EQ(PixelAt(shot, 270 - 125 + 10, 480 - 192), kGreen);
    // The mirrored sprite is centred on column 366 and row 672; 30 pixels to the left must be blue
    // and 30 to the right red, the reverse of the picture.
    EXPECT_EQ(PixelAt(shot, 270 + 96 - 30, 480 + 192), kBlue);
    EXPECT_EQ(PixelAt(shot, 270 + 96 + 30, 480 + 192), kRed);
    Uint32 half = PixelAt(shot, 270 - 96, 480 + 192);  // half red over the background
    // Red is (255 + 16) / 2, about 135, and blue is (0 + 48) / 2 = 24; the margin of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), (0xFF + 0x10) / 2, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x30 / 2, 2);
    EXPECT_EQ(PixelAt(shot, 5, 5), 0xFF102030u);

    // 3.5 units are 336 pixels, so the text is centred on row 144. Only pure white counts, which
    // leaves out the softened edges of the glyphs.
    int lit = 0;  // white ink in the text's box, 3.5 units above the centre
    for (int y = 480 - 336 - 30; y < 480 - 336 + 30; ++y) {
        for (int x = 150; x < 390; ++x) {
            lit += (PixelAt(shot, x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 300);
    SDL_FreeSurface(shot);
    EXPECT_EQ(render.lastStats().texts, 1);
    // Seven sprites were added; the label is counted under texts instead.
    EXPECT_EQ(render.lastStats().sprites, 7);
}

TEST_F(Render, RenderersOffTheListAreNotDrawnAndComeBackWhenReactivated) {
    RenderSystem& render = AddRenderSystem(RenderSystem::Headless(e, 200, 200));
    AddCamera();
    const Sprite* red = Sprites(e).Add("test/red", TwoTone(kRed, kRed));
    SpriteRenderer& a = AddSprite(red, {0, 0, 0});
    SpriteRenderer& b = AddSprite(red, {0.5f, 0, 0});
    // The view is ten units wide at 200 × 200, so x = 100 is far outside it.
    SpriteRenderer& c = AddSprite(red, {100, 0, 0});  // off screen: culled
    render.DrawWorld();
    EXPECT_EQ(render.lastStats().sprites, 2);
    // Takes the three renderers out in three ways: inactive object, disabled component, destroyed
    // object.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    c.gameObject().Destroy();
    e.Frame(0.02);
    render.DrawWorld();
    EXPECT_EQ(render.lastStats().sprites, 0);
    a.gameObject().SetActive(true);
    render.DrawWorld();
    // Only the first one returns, as the second is still disabled.
    EXPECT_EQ(render.lastStats().sprites, 1);
}

TEST_F(Render, TheListShedsInactiveRenderersOnceTheyAreHalfOfItAndForgetsDestroyedOnes) {
    RenderSystem& render = AddRenderSystem(RenderSystem::Headless(e, 200, 200));
    AddCamera();
    const Sprite* red = Sprites(e).Add("test/red", TwoTone(kRed, kRed));
    std::vector<SpriteRenderer*> pool;
    for (int i = 0; i < 3000; ++i) {
        pool.push_back(&AddSprite(red, {0, 0, 0}));
    }
    RenderWorld& world = RenderWorld::Of(e);
    // Pooled objects going idle keep their places until the idle ones are more than half the list.
    for (int i = 0; i < 1500; ++i) {
        pool[i]->gameObject().SetActive(false);
    }
    // 1500 idle out of 3000 is exactly half, not more, so the list keeps its full length while
    // only the active ones are drawn.
    EXPECT_EQ(world.renderers().size(), 3000u);
    render.DrawWorld();
    EXPECT_EQ(render.lastStats().sprites, 1500);
    // The 1501st idle renderer tips the balance: the list drops all 1501 and keeps the 1499 active
    // ones.
    pool[1500]->gameObject().SetActive(false);
    EXPECT_EQ(world.renderers().size(), 1499u);
    render.DrawWorld();
    EXPECT_EQ(render.lastStats().sprites, 1499);

    // Shed or idle, a renderer comes back when active again; destroyed, it leaves for good.
    pool[0]->gameObject().SetActive(true);
    pool[2999]->gameObject().SetActive(false);
    pool[2999]->gameObject().Destroy();
    pool[2998]->gameObject().Destroy();
    e.Frame(0.02);
    EXPECT_EQ(world.renderers().size(), 1498u);
    render.DrawWorld();
    EXPECT_EQ(render.lastStats().sprites, 1498);
    // With a single renderer gone idle and then destroyed, no undrawn entry may remain in the
    // list.
    for (Renderer* r : world.renderers()) {
        EXPECT_TRUE(r->drawn());
    }
}

TEST_F(Render, OneDrawCallPerRunOfTheSameTexture) {
    RenderSystem& render = AddRenderSystem(RenderSystem::Headless(e, 200, 200));
    AddCamera();
    // Small pictures share an atlas page; one too big for it has a texture of its own.
    const Sprite* red = Sprites(e).Add("test/red", TwoTone(kRed, kRed));
    const Sprite* green = Sprites(e).Add("test/green", TwoTone(kGreen, kGreen));
    // At 600 × 600 this picture is the one that does not fit the shared page.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(big, nullptr, kBlue);
    const Sprite* blue = Sprites(e).Add("test/big", big, 600);
    EXPECT_EQ(&red->texture(), &green->texture());
    EXPECT_NE(&red->texture(), &blue->texture());
    AddSprite(red, {0, 0, 0}, 0);
    AddSprite(green, {0, 0, 0}, 1);
    AddSprite(red, {0, 0, 0}, 0);
    render.DrawWorld();
    // Sorted by order the run is red, red, green, all on one page, so neither the change of sprite
    // nor the order of adding costs a call.
    EXPECT_EQ(render.lastStats().drawCalls, 1);
    AddSprite(blue, {0, 0, 0}, 1);
    render.DrawWorld();
    // Blue follows green at the same order because it was added later, which gives two runs: page,
    // blue.
    EXPECT_EQ(render.lastStats().drawCalls, 2);
    AddSprite(green, {0, 0, 0}, 2);
    render.DrawWorld();
    // Green at order 2 returns to the page after blue. A texture used before still needs a new
    // call, so the runs are page, blue, page.
    EXPECT_EQ(render.lastStats().drawCalls, 3);
}

TEST_F(Render, HeadlessFramesDrawNothingAndANullRendererCannotCapture) {
    RenderSystem& render = AddRenderSystem(RenderSystem::Headless(e, 200, 200));
    AddCamera();
    AddSprite(Sprites(e).Add("test/red", TwoTone(kRed, kRed)), {0, 0, 0});
    t.Run(0.5);
    // Running frames leaves the count at zero; the one sprite counted further down comes from
    // Capture, which draws the world itself.
    EXPECT_EQ(render.lastStats().sprites, 0);
    EXPECT_TRUE(render.Capture(t.dir() / "frame.png"));
    EXPECT_EQ(render.lastStats().sprites, 1);

    TestEngine other;
    auto null = RenderSystem::Null(other.engine(), 200, 200);
    // A null renderer must report failure, write no file and leave a message in the log.
    EXPECT_FALSE(null->Capture(other.dir() / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(other.dir() / "none.png"));
    EXPECT_TRUE(other.log().Contains("rendering is off"));
}

// Steps the engine by exact fractions of a 0.2 second state, so that each expected value is a key
// or the midpoint between two.
TEST_F(Render, AnimatorPlayRestartsItsStateAndHoldsTheLastPose) {
    SceneObject& phone = scene.CreateObject("Phone");
    SceneObject& screen = phone.CreateChild("Screen");
    auto& flash = screen.AddComponent<SpriteRenderer>();
    flash.color = Color{1, 1, 1, 0};
    auto& animator = phone.AddComponent<Animator>();
    AnimatorState punch;
    punch.name = "Strike";
    punch.length = 0.2f;
    // An empty path animates the object that holds the animator, here its scale; the next track
    // reaches the child by name and animates its colour.
    punch.tracks.push_back({"", {{0, {1, 1, 1}}, {0.1f, {1.12f, 1.12f, 1}}, {0.2f, {1, 1, 1}}}, {}});
    punch.tracks.push_back(
        {"Screen", {}, {{0, {1, 1, 1, 0}}, {0.05f, {1, 1, 1, 0.8f}}, {0.2f, {1, 1, 1, 0}}}});
    int hash = animator.AddState(punch);
    EXPECT_EQ(hash, Animator::StringToHash("Strike"));

    // Passing 0 instead of a hash starts the state, the only one added.
    animator.Play(0);
    EXPECT_TRUE(animator.isPlaying());
    e.Frame(0.05);
    EXPECT_NEAR(flash.color.a, 0.8f, 1e-4);
    e.Frame(0.05);
    EXPECT_NEAR(phone.localScale().x, 1.12f, 1e-4);
    animator.Play(0);  // restarts from the beginning
    // No frame has run since Play, so the first pose must be applied by the call itself.
    EXPECT_NEAR(phone.localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(animator.normalizedTime(), 0, 1e-6);
    e.Frame(0.05);
    // 0.05 is half way from the key at 0 to the key at 0.1, so the scale is 1 + 0.12 / 2 = 1.06.
    EXPECT_NEAR(phone.localScale().x, 1.06f, 1e-4);
    // Runs well past the 0.2 second length, after which the state stops on its last keys instead
    // of looping.
    t.Run(0.5);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_NEAR(phone.localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(flash.color.a, 0, 1e-4);
    phone.SetLocalScale({2, 2, 2});  // a stopped animator leaves its objects alone
    e.Frame(0.05);
    EXPECT_EQ(phone.localScale().x, 2);

    // The third argument is a fraction of the length: 0.5 × 0.2 is 0.1 seconds, the time of the
    // largest scale.
    animator.Play(hash, 0, 0.5f);
    EXPECT_NEAR(phone.localScale().x, 1.12f, 1e-4);  // half way through is the punch's peak
    // An unknown state and an unknown layer are each expected to leave one log entry.
    animator.Play(Animator::StringToHash("Missing"));
    animator.Play(0, 3);
    EXPECT_EQ(t.log().Count("has no state"), 1);
    EXPECT_EQ(t.log().Count("has no layer"), 1);
}

// One platform event with the engine flags and notifications expected after it; empty notes mean
// that the component hears nothing.
struct DispatchCase {
    const char* name;
    SDL_Event event;
    bool paused;
    bool quit;
    std::vector<std::string> notes;
};

/// Notes the application notifications it receives.
class AppWatcher : public Component {
public:
    // Kept in the order of arrival, so a test can compare the whole sequence and notice an extra
    // call.
    std::vector<std::string> notes;
    void OnApplicationFocus(bool focus) override { notes.push_back(focus ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { notes.push_back(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { notes.push_back("Quit"); }
};

// The event starts zeroed, so fields that a test does not set have a known value.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event TypedEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST_F(Render, PlatformEventsReachTheEngine) {
    const DispatchCase cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, false, {"Blur"}},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false, {"Focus"}},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false, {"Pause"}},
        {"background", TypedEvent(SDL_APP_WILLENTERBACKGROUND), true, false, {"Pause"}},
        {"closed", TypedEvent(SDL_QUIT), false, true, {"Quit"}},
        {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pause and quit stay set on an engine, so sharing one would let a case affect the next.
        TestEngine fresh;
        auto& watcher = fresh->CreateScene("Game").CreateObject("W").AddComponent<AppWatcher>();
        PointerQueue pointers;
        // An empty mapping is enough, since none of these events carries a position.
        DispatchEvent(fresh.engine(), c.event, {}, pointers);
        EXPECT_EQ(fresh->paused(), c.paused);
        EXPECT_EQ(fresh->quitRequested(), c.quit);
        EXPECT_EQ(watcher.notes, c.notes);
        EXPECT_TRUE(pointers.empty());
    }
    // The two ways into pause are each undone by their counterpart on one engine: restored after
    // minimised, foreground after background.
    TestEngine fresh;
    PointerQueue pointers;
    DispatchEvent(fresh.engine(), WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, pointers);
    DispatchEvent(fresh.engine(), WindowEvent(SDL_WINDOWEVENT_RESTORED), {}, pointers);
    EXPECT_FALSE(fresh->paused());
    DispatchEvent(fresh.engine(), TypedEvent(SDL_APP_WILLENTERBACKGROUND), {}, pointers);
    DispatchEvent(fresh.engine(), TypedEvent(SDL_APP_DIDENTERFOREGROUND), {}, pointers);
    EXPECT_FALSE(fresh->paused());
}

TEST_F(Render, MouseAndTouchBecomePointerEventsInDrawablePixels) {
    // Window size, then drawable size: each window unit is two pixels in both directions.
    PointerMapping hiDpi{540, 960, 1080, 1920};
    PointerQueue pointers;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 300;
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 110;
    drag.motion.y = 310;
    drag.motion.state = SDL_BUTTON_LMASK;
    SDL_Event fromTouch = down;  // SDL's own copy of a touch as a click: the touch itself counts
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_Event finger{};
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    // Five events go in and three must come out; the click copied from a touch and the right
    // button are dropped.
    for (const SDL_Event& ev : {down, drag, fromTouch, right, finger}) {
        DispatchEvent(e, ev, hiDpi, pointers);
    }
    ASSERT_EQ(pointers.size(), 3u);
    PointerEvent p;
    ASSERT_TRUE(pointers.Pop(p));
    EXPECT_EQ(p.type, PointerEvent::Type::Down);
    EXPECT_EQ(p.pointerId, PointerEvent::kMouse);
    // (100, 300) doubles to (200, 600) from the top left. Counted from the bottom, y is 1920 - 600
    // = 1320.
    EXPECT_EQ(p.topLeftPosition, (Vec2{200, 600}));
    EXPECT_EQ(p.position, (Vec2{200, 1320}));
    ASSERT_TRUE(pointers.Pop(p));
    EXPECT_EQ(p.type, PointerEvent::Type::Move);
    // The motion event carries the held left button, which marks the move as a drag.
    EXPECT_TRUE(p.pressed);
    EXPECT_EQ(p.topLeftPosition, (Vec2{220, 620}));
    ASSERT_TRUE(pointers.Pop(p));
    EXPECT_EQ(p.type, PointerEvent::Type::Up);
    EXPECT_EQ(p.pointerId, 7);
    // Finger positions are fractions of the window: 0.25 × 1080 = 270 and 0.75 × 1920 = 1440 from
    // the top, or 480 from the bottom.
    EXPECT_EQ(p.topLeftPosition, (Vec2{270, 1440}));
    EXPECT_EQ(p.position, (Vec2{270, 480}));
    EXPECT_FALSE(pointers.Pop(p));
    pointers.Clear();
    EXPECT_TRUE(pointers.empty());
}

TEST_F(Render, AWindowDrawsEveryFrameAndClosingItQuitsTheEngine) {
    testing::IgnoreDriverLeaks drivers;
    // The offscreen video driver opens real windows and renderers without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto window = WindowSystem::Open(e.log(), WindowSystem::Options{"Mirevo", 180, 320});
    ASSERT_NE(window, nullptr);
    // The reference is kept for the checks below, because the engine takes the window over; the
    // device, too, is fetched before that move.
    WindowSystem& pump = *window;
    RenderSystem& render = AddRenderSystem(RenderSystem::ForDevice(e, window->device()));
    e.AddSystem(std::move(window));
    Camera& camera = AddCamera();
    // The camera's size comes from the window's render system, not from a size given by the test.
    EXPECT_EQ(camera.pixelWidth(), 180);
    EXPECT_EQ(camera.pixelHeight(), 320);
    AddSprite(Sprites(e).Add("test/red", TwoTone(kRed, kRed)), {0, 0, 0});
    e.Frame(0.02);
    // Unlike the headless system, this one has drawn during the frame without being asked.
    EXPECT_EQ(render.lastStats().sprites, 1);
    SDL_Surface* shot = Shot(render);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(PixelAt(shot, 90, 160), kRed);
    SDL_FreeSurface(shot);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;
    // SDL copies the event into its queue, where the next frame picks it up.
    SDL_PushEvent(&click);
    e.Frame(0.02);
    // The click is still there after its frame, so code that runs later can read it; the following
    // frame clears it.
    EXPECT_EQ(pump.pointers().size(), 1u);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    e.Frame(0.02);
    EXPECT_TRUE(e.quitRequested());
    EXPECT_TRUE(pump.pointers().empty());  // the last frame's clicks are gone with it
}

}  // namespace
}  // namespace mirevo
