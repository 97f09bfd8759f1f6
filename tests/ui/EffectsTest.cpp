/*
 * Tests the UI effects against a running engine: tweened acts and their serial and parallel lists,
 * press buttons, frame animation, background and canvas fitting, image shadows and the bar chart.
 * The fixture adds the timer and tween systems that the acts rely on, and time moves only when a
 * test runs frames. Most checks therefore compare a state or a finish time after a known number of
 * frames. Pointer events pushed by the fixture wait in a queue until a frame handles them.
 */
#include <gtest/gtest.h>

#include <SDL_surface.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "services/ActParallel.h"
#include "services/ActSerial.h"
#include "services/TimerScheduler.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/BackgroundFitter.h"
#include "ui/ButtonDown.h"
#include "ui/ButtonPress.h"
#include "ui/CuruePanel.h"
#include "ui/ImageFrameAnimation.h"
#include "ui/UGuiImageShadow.h"
#include "ui/UIActColor.h"
#include "ui/UIActPosition.h"
#include "ui/UIActScale.h"
#include "ui/UICanvasScaler.h"

namespace mirevo {
namespace {

// Also the tolerance for finish times, since a callback can run no more finely than once a frame.
constexpr double kFrame = 1.0 / 30.0;

/// A picture of width × height canvas units at its native size (one pixel per unit at 100 per unit).
struct Picture {
    // The surface is just 2 × 2 pixels whatever the picture's size; the tests depend on the
    // sprite's rectangle, not on its pixels.
    Picture(int width, int height)
        : texture(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888)),
          sprite(texture, PixelRect{0, 0, width, height}) {}
    // Must stay declared before the sprite, whose initialiser uses it.
    Texture texture;
    Sprite sprite;
};

class Effects : public testing::UiTest {
protected:
    Effects() {
        e.AddSystem(std::make_unique<TimerScheduler>(e));
        e.AddSystem(std::make_unique<TweenSystem>());
        timers = e.GetSystem<TimerScheduler>();
    }

    double Now() { return e.clock().timeAsDouble(); }
    /// Runs frames until `done` or `seconds` have passed.
    void RunUntil(const bool& done, double seconds) {
        // The flag is taken by reference, so a callback that sets it during a frame ends the loop.
        // The time limit turns a callback that never comes into a failed check instead of a hang.
        for (double start = Now(); !done && Now() - start < seconds;) {
            e.Frame(kFrame);
        }
    }
    // Queues the event without running a frame; the caller runs the next one.
    void Mouse(PointerEvent::Type type, Vec2 fromCenter) {
        PointerEvent event;
        event.type = type;
        event.pointerId = PointerEvent::kMouse;
        event.position = Screen(fromCenter);
        // The position counts y from the bottom edge, so the top-left form needs it flipped.
        event.topLeftPosition = {event.position.x, kHeight - event.position.y};
        event.pressed = type != PointerEvent::Type::Up;
        events->pointers().Push(event);
    }

    TimerScheduler* timers = nullptr;
};

TEST_F(Effects, LeafDurationsAndDelaysAddUpInASerialList) {
    SceneObject& icon = Panel(canvasObject, "Icon", {0, 0}, {100, 100});
    RectTransform* rect = icon.GetComponent<RectTransform>();
    UIActScale grow(*timers, rect, 1, 2, 0.5f);
    UIActPosition move(*timers, rect, {0, 0, 0}, {100, 50, 0}, 0.5f);
    // The delay counts towards the list's length: 0.5 + (0.2 + 0.5) + 0.5 = 1.7 s.
    move.SetDely(0.2f);
    move.SetEaseType(Ease::OutBack);
    UIActColor fade(*timers, rect, {1, 1, 1, 1}, {1, 0, 0, 0.5f}, 0.5f);
    ActSerial serial(*timers);
    serial.AddChildAct(std::vector<Act*>{&grow, &move, &fade});
    double finishedAt = -1;
    int finishes = 0;
    bool done = false;
    serial.SetFinishCallBack([&](Act&) {
        finishedAt = Now();
        ++finishes;
        done = true;
    });

    serial.BeginPlay();
    RunUntil(done, 3);
    EXPECT_EQ(finishes, 1);
    // One frame of slack for the whole list, so the three leaves cannot each lose a frame at the
    // hand-over.
    EXPECT_NEAR(finishedAt, 1.7, kFrame + 1e-6);
    EXPECT_EQ(icon.localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(icon.localPosition().x, 100, 1e-3) << "an overshooting ease still ends on its end value";
    EXPECT_EQ(icon.GetComponent<Image>()->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{100, 50})) << "the position tween carries the rectangle";
}

TEST_F(Effects, AParallelListOfLeavesFinishesOnceWithItsLongestChild) {
    SceneObject& a = Panel(canvasObject, "A", {0, 0}, {100, 100});
    SceneObject& b = Panel(canvasObject, "B", {0, 0}, {100, 100});
    UIActColor shortFade(*timers, a.GetComponent<RectTransform>(), {1, 1, 1, 1}, {0, 0, 0, 1}, 0.3f);
    UIActScale longGrow(*timers, b.GetComponent<RectTransform>(), 0, 1, 1.0f);
    ActParallel parallel(*timers);
    // The leaves take 0.3 s and 1 s. At 0.5 s the fade must already be complete while the scale is
    // still under way, and the list ends with the longer one.
    parallel.AddChildAct(std::vector<Act*>{&shortFade, &longGrow});
    bool done = false;
    int finishes = 0;
    double finishedAt = -1;
    parallel.SetFinishCallBack([&](Act&) {
        ++finishes;
        finishedAt = Now();
        done = true;
    });

    parallel.BeginPlay();
    t.Run(0.5);
    EXPECT_EQ(a.GetComponent<Image>()->color, (Color{0, 0, 0, 1}));
    EXPECT_LT(b.localScale().x, 1);
    RunUntil(done, 3);
    // Runs on past the end to catch a second finish call.
    t.Run(0.5);
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(finishedAt, 1.0, kFrame + 1e-6);
}

TEST_F(Effects, StoppedAndLoopingLeavesNeverFinishAndEveryPlayAddsATween) {
    SceneObject& icon = Panel(canvasObject, "Icon", {0, 0}, {100, 100});
    RectTransform* rect = icon.GetComponent<RectTransform>();
    int finishes = 0;

    UIActScale grow(*timers, rect, 1, 3, 1.0f);
    grow.SetFinishCallBack([&](Act&) { ++finishes; });
    grow.BeginPlay();
    t.Run(0.5);
    grow.Stop();
    float frozen = icon.localScale().x;
    // Halfway from 1 to 3 is 2; the bounds leave room for frame steps and easing.
    EXPECT_GT(frozen, 1.5f);
    EXPECT_LT(frozen, 2.5f);
    // Long enough for the tween to have ended had it kept running, so zero finishes shows that
    // stopping cancels the callback as well.
    t.Run(1);
    EXPECT_EQ(icon.localScale().x, frozen) << "a stopped leaf leaves its target where it was";
    EXPECT_EQ(finishes, 0);

    UIActPosition swing(*timers, rect, {0, 0, 0}, {100, 0, 0}, 0.5f);
    swing.SetLoopStyle(LoopStyle::PingPong);
    swing.SetFinishCallBack([&](Act&) { ++finishes; });
    swing.BeginPlay();
    // Each leg takes 0.5 s, so 0.75 s is halfway back. That is 22.5 frames, which rounds up to 23,
    // or about 0.767 s; at an even speed the position is then near 46.7, inside the tolerance of
    // 4.
    t.Run(0.75);
    EXPECT_NEAR(icon.localPosition().x, 50, 4) << "on its way back";
    t.Run(2);
    EXPECT_EQ(finishes, 0) << "only a tween that plays once ends";

    swing.Release();
    std::vector<UITweener*> tweens;
    // The tweens stay on the object as components: one from the scale leaf and one from the
    // position leaf, both switched off.
    icon.GetComponentsInChildren(tweens, true);
    EXPECT_EQ(tweens.size(), 2u);
    for (UITweener* tween : tweens) {
        EXPECT_FALSE(tween->enabled());
    }
    EXPECT_FALSE(swing.m_rectTransform) << "a released leaf forgets its target";
    float x = icon.localPosition().x;
    // With its tween disabled the swing must no longer move the icon, though it would otherwise
    // loop on.
    t.Run(0.5);
    EXPECT_EQ(icon.localPosition().x, x);
}

TEST_F(Effects, ButtonPressHoldsOncePerFrameFromThePressUntilTheRelease) {
    SceneObject& object = Panel(canvasObject, "Hold", {0, 0}, {200, 200});
    auto& press = object.AddComponent<ButtonPress>();
    std::vector<std::string> seen;
    uint64_t frame = 0;
    // Joins the event with the loop's frame number, so one list proves both the order and the
    // frame of each call.
    auto note = [&](const char* what) { seen.push_back(std::string(what) + std::to_string(frame)); };
    press.OnDownEvent.AddListener([&] { note("down"); });
    press.m_voidEvent.AddListener([&] { note("hold"); });
    press.m_ExitEvent.AddListener([&] { note("exit"); });

    /// Notes IsDown as every update of the frame sees it.
    struct Probe : Component {
        Probe(ButtonPress& p, std::vector<uint64_t>& f) : press(&p), downFrames(&f) {}
        void Update() override {
            if (press->IsDown()) {
                downFrames->push_back(engine().clock().frameCount());
            }
        }
        ButtonPress* press;
        std::vector<uint64_t>* downFrames;
    };
    std::vector<uint64_t> downFrames;
    scene.CreateObject("Probe").AddComponent<Probe>(press, downFrames);

    e.Frame(kFrame);  // lets the probe start
    // The clock has already counted earlier frames, so the number of the coming press frame is
    // worked out here instead of assuming 1.
    uint64_t first = e.clock().frameCount() + 1;
    // Pressed in frame 1 and released in frame 4: hold fires in frames 1 to 3, starting with the
    // press frame itself, and in frame 4 exit takes its place. IsDown, by contrast, is true in the
    // press frame alone.
    for (int k = 1; k <= 5; ++k) {
        frame = static_cast<uint64_t>(k);
        if (k == 1) {
            Mouse(PointerEvent::Type::Down, {0, 0});
        } else if (k == 4) {
            Mouse(PointerEvent::Type::Up, {0, 0});
        }
        e.Frame(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down1", "hold1", "hold2", "hold3", "exit4"}));
    EXPECT_EQ(downFrames, (std::vector<uint64_t>{first}));
    EXPECT_FALSE(press.IsPress());
}

TEST_F(Effects, ButtonDownFlagsOnlyThePressFrameAndReportsEveryPress) {
    SceneObject& object = Panel(canvasObject, "Down", {0, 0}, {200, 200});
    auto& button = object.AddComponent<ButtonDown>();
    std::vector<bool> flagAtDown;
    int ups = 0;
    // The flag is read inside the listener because it is already cleared again when the frame
    // returns.
    button.onButtonDown.AddListener([&] { flagAtDown.push_back(button.isButtonDown); });
    button.onButtonUp.AddListener([&] { ++ups; });

    Mouse(PointerEvent::Type::Down, {0, 0});
    e.Frame(kFrame);
    EXPECT_FALSE(button.isButtonDown) << "cleared at the end of the press frame";
    EXPECT_FALSE(button.isButtonUp);
    // Another pointer presses while the mouse is still down. The listener runs again but sees the
    // flag as false.
    Pointer(PointerEvent::Type::Down, {0, 0}, 9);
    EXPECT_EQ(flagAtDown, (std::vector<bool>{true, false}))
        << "a second press without a release is reported too, but starts no press frame";
    Mouse(PointerEvent::Type::Up, {0, 0});
    e.Frame(kFrame);
    EXPECT_EQ(ups, 1);
    // Unlike the down flag, the up flag is still set after the frame that handled it.
    EXPECT_TRUE(button.isButtonUp);
    EXPECT_EQ(t.log().Count("OnPointerDown"), 2);
}

TEST_F(Effects, FrameAnimationStepsAtItsRateWrapsAndResumesWhereItStopped) {
    std::vector<std::unique_ptr<Picture>> frames;
    SceneObject& object = Panel(canvasObject, "Spinner", {0, 0}, {100, 100});
    auto& image = *object.GetComponent<Image>();
    auto& animation = object.AddComponent<ImageFrameAnimation>();
    animation.imageUI = &image;
    for (int k = 0; k < 5; ++k) {
        // Each picture has its own allocation, so the sprite pointers held by the animation stay
        // valid while the vector grows.
        frames.push_back(std::make_unique<Picture>(10, 10));
        animation.spriteList.push_back(&frames.back()->sprite);
    }
    // Translates the image's sprite pointer into a frame index, or -1 when it shows none of them.
    auto shown = [&] {
        for (size_t k = 0; k < frames.size(); ++k) {
            if (image.sprite == &frames[k]->sprite) {
                return static_cast<int>(k);
            }
        }
        return -1;
    };
    // Starts switched off so that the check below proves Show enables it.
    image.SetEnabled(false);

    // Five pictures in 0.2 s make 0.04 s each, or four of these steps. After 19 steps the time is
    // 0.19 s and the picture is 4; step 20 wraps to 0.
    constexpr double kStep = 0.01;
    animation.Show();
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(shown(), 0) << "the first frame at once";
    for (int step = 1; step <= 19; ++step) {
        e.Frame(kStep);
    }
    EXPECT_EQ(shown(), 4);
    e.Frame(kStep);
    EXPECT_EQ(shown(), 0) << "back to the first frame 0.2 s after the start";
    // Eight more steps are 0.08 s, two pictures on from 0.
    for (int step = 0; step < 8; ++step) {
        e.Frame(kStep);
    }
    EXPECT_EQ(shown(), 2);

    animation.Hide();
    EXPECT_FALSE(image.enabled());
    // The hidden second must not advance the animation. Show then goes straight to picture 3, the
    // one after the picture it stopped on.
    t.Run(1, kStep);
    EXPECT_EQ(shown(), 2);
    animation.Show();
    EXPECT_EQ(shown(), 3) << "carries on from where it stopped";

    auto& empty = Panel(canvasObject, "Empty", {0, 0}, {10, 10}).AddComponent<ImageFrameAnimation>();
    empty.imageUI = empty.GetComponent<Image>();
    empty.imageUI->SetEnabled(false);
    empty.Show();
    EXPECT_FALSE(empty.imageUI->enabled()) << "nothing to show without frames";
}

TEST_F(Effects, BackgroundFitterCoversTheCanvasByItsShape) {
    struct Case {
        int screenW, screenH, pictureW, pictureH;
        Vec2 size;
        Vec2 anchor;  // anchors and pivot
    };
    // The picture keeps its proportions. A 2:1 picture on the upright screen takes the width,
    // 1080, and half of it as height, 540. On the wide screen it takes the height, 1080, and is
    // 2160 wide. The square one fills the 1920 width, is taller than the screen, and is anchored
    // at the top.
    const Case cases[] = {
        {1080, 1920, 2000, 1000, {1080, 540}, {0.5f, 0.5f}},
        {1920, 1080, 2000, 1000, {2160, 1080}, {0.5f, 0.5f}},
        {1920, 1080, 1000, 1000, {1920, 1920}, {0.5f, 1}},
    };
    canvasObject.SetName(BackgroundFitter::kRootCanvasName);
    SceneObject& painting = Panel(canvasObject, "Painting", {0, 0}, {10, 10});
    auto& fitter = painting.AddComponent<BackgroundFitter>();
    Picture early(100, 100);
    // No frame has run yet, so the fitter has no canvas size and must leave the image untouched.
    fitter.SetImageSize(&early.sprite);
    EXPECT_EQ(painting.GetComponent<Image>()->sprite, nullptr) << "nothing before the canvas is known";

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " " +
                     std::to_string(c.pictureW));
        RenderWorld::Of(e).SetOutputSize(c.screenW, c.screenH);
        // Reference and output sizes are kept equal, so one canvas unit is one pixel and the
        // expected sizes read as pixels.
        canvasObject.GetComponent<CanvasScaler>()->referenceResolution = {static_cast<float>(c.screenW),
                                                                          static_cast<float>(c.screenH)};
        e.Frame(kFrame);
        RectTransform& rect = *painting.GetComponent<RectTransform>();
        // Moves the picture off its place first; otherwise the check for a top-anchored picture at
        // zero could pass without the fitter doing anything.
        rect.SetAnchoredPosition({30, 40});
        Picture picture(c.pictureW, c.pictureH);
        fitter.SetImageSize(&picture.sprite);
        EXPECT_EQ(painting.GetComponent<Image>()->sprite, &picture.sprite);
        EXPECT_EQ(rect.sizeDelta(), c.size);
        EXPECT_EQ(rect.anchorMin(), c.anchor);
        EXPECT_EQ(rect.anchorMax(), c.anchor);
        EXPECT_EQ(rect.pivot(), c.anchor);
        if (c.anchor.y == 1) {
            EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 0})) << "hangs from the top edge";
        }
        // The picture dies at the end of this round, so the image has to let go of its sprite
        // before the next frame.
        painting.GetComponent<Image>()->sprite = nullptr;
    }
}

TEST_F(Effects, CanvasMatchesWidthOnScreensLongerThanSixteenByNine) {
    struct Case {
        int w, h;
        float match;
    };
    // The limit is 16:9, about 1.78, taken on the longer side. 2340 / 1080 is 2.17 and gives 0
    // either way up; 2048 / 1536 is 1.33 and gives 1. Exactly 16:9 still counts as not longer, and
    // a square expects 0.5.
    const Case cases[] = {
        {1080, 2340, 0}, {1536, 2048, 1}, {1080, 1920, 1}, {2340, 1080, 0}, {1000, 1000, 0.5f},
    };
    auto& scaler = *canvasObject.GetComponent<CanvasScaler>();
    auto& rule = canvasObject.AddComponent<UICanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RenderWorld::Of(e).SetOutputSize(c.w, c.h);
        // Reset for each row so that a result from the row before cannot pass for this one.
        scaler.matchWidthOrHeight = 0.5f;
        rule.SetCanvasScaler();
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    }
    RenderWorld::Of(e).SetOutputSize(1080, 1920);
    e.Frame(kFrame);
    EXPECT_EQ(rule.CanvasWidth(), 1080);
    EXPECT_EQ(rule.CanvasHeight(), 1920);
}

TEST_F(Effects, ImageShadowSitsBehindItsSiblingsAndFollowsTheImage) {
    // A sibling that comes before the icon, so index 0 means the shadow went behind the whole
    // group and not merely behind its icon.
    Panel(canvasObject, "Back", {0, 0}, {50, 50});
    SceneObject& icon = Panel(canvasObject, "Icon", {100, 200}, {80, 60});
    Picture picture(8, 6);
    auto& image = *icon.GetComponent<Image>();
    image.sprite = &picture.sprite;
    image.type = Image::Type::Sliced;
    icon.SetLocalScale({2, 2, 1});
    icon.SetLocalRotation(30);
    icon.AddComponent<UGuiImageShadow>();
    // Gives the component frames in which to create its shadow and line it up.
    t.Run(0.1);

    SceneObject* shadowObject = canvasObject.Find("Icon_shadow");
    ASSERT_NE(shadowObject, nullptr);
    EXPECT_EQ(shadowObject->siblingIndex(), 0);
    auto& shadow = *shadowObject->GetComponent<Image>();
    EXPECT_EQ(shadow.sprite, &picture.sprite);
    EXPECT_EQ(shadow.type, Image::Type::Sliced);
    EXPECT_EQ(shadow.color, (Color{0, 0, 0, 0.3f}));
    EXPECT_EQ(shadow.rectTransform().rect().size(), (Vec2{80, 60}));
    auto expectFollows = [&] {
        // The offset of 3 by 3 is added to the world position as it is: the icon's scale of 2 and
        // its turn of 30 degrees do not affect it.
        Vec3 want = icon.position() + Vec3{3, 3, 0};
        EXPECT_NEAR(shadowObject->position().x, want.x, 1e-3);
        EXPECT_NEAR(shadowObject->position().y, want.y, 1e-3);
        EXPECT_EQ(shadowObject->localScale(), icon.localScale());
        EXPECT_EQ(shadowObject->localRotation(), icon.localRotation());
    };
    expectFollows();
    // Position and scale change after the shadow exists, which shows that it keeps following
    // instead of copying once.
    icon.GetComponent<RectTransform>()->SetAnchoredPosition({-300, 10});
    icon.SetLocalScale({1, 1, 1});
    t.Run(0.1);
    expectFollows();

    // The shadow is a separate object beside the icon, so its removal has to be checked on its
    // own.
    icon.Destroy();
    t.Run(0.1);
    EXPECT_EQ(canvasObject.Find("Icon_shadow"), nullptr);
    EXPECT_TRUE(t.log().Contains("Script was destroyed"));
}

TEST_F(Effects, BarChartMakesOneBarPerValueAndResizesOnlyAMatchingList) {
    SceneObject& gridObject = Box(canvasObject, "Grid", {0, 0}, {1000, 500});
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    SceneObject& panelObject = scene.CreateObject("Chart");
    // Kept inactive while the fields are filled in, so the chart does not start without its grid
    // and bar template; the bars are there after it is activated and one frame has run.
    panelObject.SetActive(false);
    auto& chart = panelObject.AddComponent<CuruePanel>();
    chart.times = 2;
    chart.barColor = Color{0, 1, 0, 1};
    chart.grid = &grid;
    // Builds one bar. The item's image and text links must be set here, since the chart's sizes,
    // colours and labels are read back through them. The width of 8 stays as given, while the
    // height of 1 is replaced.
    chart.itemObj = ObjectTemplate("Bar", [](SceneObject& root) {
        RectTransform::Of(root);
        auto& item = root.AddComponent<CurueItem>();
        SceneObject& bar = root.CreateChild("Bar");
        RectTransform::Of(bar).SetSizeDelta({8, 1});
        item.barImage = &bar.AddComponent<Image>();
        item.indexText = &root.CreateChild("Index").AddComponent<Text>();
    });
    panelObject.SetActive(true);
    e.Frame(kFrame);

    ASSERT_EQ(chart.itemList.size(), 100u);
    ASSERT_EQ(gridObject.childCount(), 100u);
    for (size_t k : {size_t{0}, size_t{57}, size_t{99}}) {
        // The values are not fixed, so the test reads them back and checks their range: index 57
        // must lie between 58 and 66. Its label is "58", and with times at 2 a value of 60 would
        // give a bar 120 high.
        float value = chart.valueList[k];
        EXPECT_GE(value, static_cast<float>(k) + 1);
        EXPECT_LE(value, static_cast<float>(k) + 9);
        CurueItem& item = *chart.itemList[k];
        EXPECT_EQ(item.indexText->text(), std::to_string(k + 1));
        EXPECT_EQ(item.barImage->rectTransform().sizeDelta(), (Vec2{8, 2 * value}));
        EXPECT_EQ(item.barImage->color, chart.barColor);
    }

    float firstHeight = chart.itemList[0]->barImage->rectTransform().sizeDelta().y;
    // Three values for a hundred bars: the call must be ignored as a whole, not applied to the
    // first three.
    chart.UpdateItems({1, 2, 3});
    EXPECT_EQ(chart.itemList[0]->barImage->rectTransform().sizeDelta().y, firstHeight)
        << "a list of another length keeps the bars";
    // One value per bar is accepted: 5 × 2 gives a height of 10, and the labels keep counting from
    // 1, so index 42 still reads 43.
    std::vector<float> flat(100, 5);
    chart.UpdateItems(flat);
    EXPECT_EQ(chart.itemList[42]->barImage->rectTransform().sizeDelta(), (Vec2{8, 10}));
    EXPECT_EQ(chart.itemList[42]->indexText->text(), "43");
}

}  // namespace
}  // namespace mirevo
