/*
 * Renders the UI offscreen and checks the colours of single pixels or the number of lit pixels in
 * an area. Each test builds widgets over a black background, calls Draw, and then samples the
 * stored picture through At and Lit, so Draw has to come before either of them. Changes to a
 * widget show up only after another Draw, which replaces the picture. Sample points are given in
 * canvas units, the same ones used to place the widgets.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;

constexpr Uint32 kBlack = 0xFF000000;

/// Draws the UI into a 540 × 960 software surface, half the reference canvas, and reads it back.
class UiPixels : public UiTest {
protected:
    UiPixels() : device(RenderDevice::Offscreen(540, 960, e.log())) {
        // Replaces the 1080 × 1920 output set by the base fixture, so that two canvas units make
        // one pixel. Screen, and with it Pointer and HitAt, still works in the larger size and
        // doesn't match this output.
        RenderWorld::Of(e).SetOutputSize(540, 960);
        background = &Panel(canvasObject, "Background", {0, 0}, {1080, 1920}, {0, 0, 0, 1});
    }
    ~UiPixels() override { SDL_FreeSurface(shot); }

    void Draw() {
        ASSERT_NE(device, nullptr);
        device->Clear({0, 0, 0, 1});
        e.GetSystem<UiSystem>()->Draw(*device);
        // The fixture owns the picture: the previous one is released here and the last one in the
        // destructor. On the first call shot is null, which SDL accepts.
        SDL_FreeSurface(shot);
        shot = device->ReadPixels();
        ASSERT_NE(shot, nullptr);
    }
    /// The pixel under a canvas point given from the canvas centre.
    Uint32 At(Vec2 fromCenter) const {
        // The canvas centre is pixel (270, 480), and y is turned over because surface rows run
        // downwards: the point (-60, 100) is pixel (240, 430). There is no bounds check, so points
        // must lie on the canvas.
        int x = static_cast<int>(270 + fromCenter.x * 0.5f);
        int y = static_cast<int>(480 - fromCenter.y * 0.5f);
        // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long.
        // Forcing alpha to full lets colours be compared whatever alpha was read back.
        return static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x] | 0xFF000000;
    }
    /// Pixels that are not black inside a canvas rectangle given by its centre and size.
    int Lit(Vec2 center, Vec2 size) const {
        int lit = 0;
        // Steps of 2 units visit each pixel once, and the offset of 1 aims at pixel centres: a 300
        // × 200 area takes 150 × 100 samples.
        for (float y = center.y - size.y / 2 + 1; y < center.y + size.y / 2; y += 2) {
            for (float x = center.x - size.x / 2 + 1; x < center.x + size.x / 2; x += 2) {
                lit += At({x, y}) != kBlack ? 1 : 0;
            }
        }
        return lit;
    }

    std::unique_ptr<RenderDevice> device;
    SceneObject* background = nullptr;
    SDL_Surface* shot = nullptr;
};

TEST_F(UiPixels, ImagesDrawInSiblingOrderInTheirColours) {
    SceneObject& red = Panel(canvasObject, "Red", {0, 0}, {200, 200}, Color::FromHex(0xFF0000));
    Panel(canvasObject, "Blue", {100, 0}, {200, 200}, Color::FromHex(0x0000FF));
    Draw();
    // Red covers x -100 to 100 and blue 0 to 200, so -60 is red alone and 60 lies where they
    // overlap.
    EXPECT_EQ(At({-60, 0}), 0xFFFF0000u);
    EXPECT_EQ(At({60, 0}), 0xFF0000FFu) << "the later sibling is on top";
    EXPECT_EQ(At({-300, 0}), kBlack);
    red.SetAsLastSibling();
    Draw();
    EXPECT_EQ(At({60, 0}), 0xFFFF0000u);
    // The background counts as well, which makes three.
    EXPECT_GT(e.GetSystem<UiSystem>()->lastStats().graphics, 2);
}

TEST_F(UiPixels, GreyImagesDrawAGreyCopyOfTheirSprite) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, 0xFFFF8000);
    const Sprite* orange = Sprites(e).Add("test/orange", pixels);
    SceneObject& icon = Panel(canvasObject, "Icon", {0, 0}, {200, 200});
    auto& image = *icon.GetComponent<Image>();
    image.sprite = orange;
    Draw();
    EXPECT_EQ(At({0, 0}), 0xFFFF8000u);
    image.grey = true;
    Draw();
    Uint32 p = At({0, 0});
    Uint8 r = (p >> 16) & 0xFF;
    EXPECT_EQ(r, (p >> 8) & 0xFF);
    EXPECT_EQ(r, p & 0xFF);
    // Grey is the weighted brightness of the sprite's colour: 0.299 × 255 + 0.587 × 128 is about
    // 151, and blue adds nothing.
    EXPECT_NEAR(r, 0.299 * 255 + 0.587 * 128, 2);
}

TEST_F(UiPixels, TextIsDrawnInsideItsRectangleWhereItsAlignmentPutsIt) {
    if (RenderWorld::Of(e).glyphs() == nullptr) {
        GTEST_SKIP() << "no font with Chinese glyphs is installed";
    }
    SceneObject& label = Box(canvasObject, "Label", {0, 300}, {600, 200});
    auto& text = label.AddComponent<Text>();
    text.SetText("金币 Gold");
    text.SetFontSize(80);
    text.color = {1, 1, 1, 1};
    text.SetAlignment(TextAnchor::MiddleLeft);
    Draw();
    // The box spans x -300 to 300 and y 200 to 400. The areas below cover its left half, x 140 to
    // 300 at its right end, and y 425 to 575 above it.
    EXPECT_GT(Lit({-150, 300}, {300, 200}), 40) << "the left half of the box";
    EXPECT_EQ(Lit({220, 300}, {160, 200}), 0) << "the right end of the box stays empty";
    EXPECT_EQ(Lit({0, 500}, {600, 150}), 0) << "nothing above the box";
    text.SetAlignment(TextAnchor::MiddleRight);
    text.color = Color::FromHex(0xFF2020);
    text.grey = true;
    Draw();
    EXPECT_GT(Lit({220, 300}, {160, 200}), 20);
    // Black pixels also have equal channels, so this scan means something only together with the
    // check above that text was drawn here.
    for (float x = 140; x < 300; x += 2) {
        Uint32 p = At({x, 300});
        EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF))
            << "grey text, not red";
    }
}

TEST_F(UiPixels, NothingOfAScrollContentIsDrawnOutsideItsViewport) {
    SceneObject& viewport = Box(canvasObject, "Viewport", {0, 0}, {300, 300});
    viewport.AddComponent<RectMask>();
    SceneObject& content = Panel(viewport, "Content", {100, -100}, {800, 800}, Color::FromHex(0x00FF00));
    Draw();
    // The viewport reaches 150 from the centre each way, while the content spans x -300 to 500 and
    // y -500 to 300. The points at 160 and -160 are therefore on the content, and only the mask
    // can make them black.
    EXPECT_EQ(At({0, 0}), 0xFF00FF00u);
    EXPECT_EQ(At({140, 140}), 0xFF00FF00u);
    EXPECT_EQ(At({160, 0}), kBlack) << "just right of the viewport";
    EXPECT_EQ(At({0, -160}), kBlack) << "just below it";
    EXPECT_EQ(At({-400, -400}), kBlack);
    // A rotated child is cut by the renderer's clip rectangle instead.
    content.SetLocalRotation(30);
    Draw();
    EXPECT_EQ(At({0, 0}), 0xFF00FF00u);
    // Turned by 30 degrees, the content still covers this point and the next, so black again comes
    // from clipping.
    EXPECT_EQ(At({170, 0}), kBlack);
    EXPECT_EQ(At({0, 170}), kBlack);
}

}  // namespace
}  // namespace mirevo
