/*
 * Sends pointer events at canvas positions and checks which object is hit, which handlers hear the
 * event and when a button counts a click. Positions are measured from the canvas centre with y
 * upwards, the same way the panels are placed, so a hit can be worked out from a panel's centre
 * and size. Buttons report through counters and Recorder objects through a shared log, which also
 * fixes the order of events. The last test goes through UiInput, which aims at an object and says
 * whether it could be reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiFixture.h"

namespace mirevo {
namespace {

using testing::UiTest;
using Type = PointerEvent::Type;

/// Writes every pointer event its object hears as "event Name".
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler {
    explicit Recorder(std::vector<std::string>& log) : log(&log) {}
    void Note(const char* what) { log->push_back(std::string(what) + " " + gameObject().name()); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    // Shared by the recorders of one test, so entries from several objects interleave in the order
    // they were heard. The vector must outlive the recorders.
    std::vector<std::string>* log;
};

class Events : public UiTest {
protected:
    Button& MakeButton(SceneObject& parent, std::string name, Vec2 at, Vec2 size, int& clicks) {
        SceneObject& object = Panel(parent, std::move(name), at, size);
        auto& button = object.AddComponent<Button>();
        // The listener keeps a reference to the caller's counter, so the counter must live as long
        // as the button can be clicked.
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(Events, TheTopmostRaycastTargetWinsAndEverythingElseLetsPointersThrough) {
    SceneObject& back = Panel(canvasObject, "Back", {0, 0}, {600, 600});
    SceneObject& front = Panel(canvasObject, "Front", {100, 0}, {200, 200});
    SceneObject& glass = Panel(canvasObject, "Glass", {100, 0}, {100, 100});
    glass.GetComponent<Image>()->raycastTarget = false;
    SceneObject& hidden = Panel(canvasObject, "Hidden", {-200, 0}, {100, 100});
    hidden.SetActive(false);
    SceneObject& off = Panel(canvasObject, "Off", {-200, 200}, {100, 100});
    off.GetComponent<Image>()->SetEnabled(false);
    SceneObject& invisible = Panel(canvasObject, "Invisible", {200, 200}, {100, 100}, {1, 1, 1, 0});

    // A viewport shows only the part of its child inside it.
    SceneObject& viewport = Box(canvasObject, "Viewport", {0, -200}, {100, 100});
    viewport.AddComponent<RectMask>();
    // In canvas units the viewport spans x from -50 to 50 and the row from -50 to 250, so x = 20
    // lies in both and x = 150 in the row alone.
    SceneObject& row = Panel(viewport, "Row", {100, 0}, {300, 100});

    EXPECT_EQ(HitAt({100, 0}), &front)
        << "the later sibling is drawn on top; the glass above lets it through";
    EXPECT_EQ(HitAt({-250, 0}), &back) << "nothing to hit but the back";
    EXPECT_EQ(HitAt({-200, 0}), &back) << "inactive objects are not hit";
    EXPECT_EQ(HitAt({-200, 200}), &back) << "disabled images are not hit";
    EXPECT_EQ(HitAt({200, 200}), &invisible) << "a clear image still catches pointers";
    EXPECT_EQ(HitAt({20, -200}), &row);
    EXPECT_EQ(HitAt({150, -200}), &back) << "the row's part outside the viewport is clipped";
    EXPECT_EQ(HitAt({400, 400}), nullptr);

    // A canvas with a higher sorting order is above, whenever it was made.
    SceneObject& top = scene.CreateObject("TopCanvas");
    top.AddComponent<CanvasScaler>();
    top.AddComponent<Canvas>().sortingOrder = 5;
    SceneObject& cover = Panel(top, "Cover", {100, 0}, {50, 50});
    // The new canvas at 5 beats this one at 1, and at 9 this one is on top again, so the sorting
    // order decides and not which canvas was made later.
    canvas->sortingOrder = 1;
    EXPECT_EQ(HitAt({100, 0}), &cover);
    canvas->sortingOrder = 9;
    EXPECT_EQ(HitAt({100, 0}), &front);
}

TEST_F(Events, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    int okClicks = 0;
    int cancelClicks = 0;
    Button& ok = MakeButton(canvasObject, "Ok", {-150, 0}, {200, 100}, okClicks);
    MakeButton(canvasObject, "Cancel", {150, 0}, {200, 100}, cancelClicks);
    // The label over the button takes the pointer, and hands the click on to the button.
    Panel(ok.gameObject(), "Label", {0, 0}, {100, 40});

    Pointer(Type::Down, {-150, 0});
    Pointer(Type::Up, {-150, 0});
    EXPECT_EQ(okClicks, 1);

    // The button spans y from -50 to 50, so y = 300 is well off it. The count must stay at 1 from
    // the first click.
    Pointer(Type::Down, {-150, 0});
    Pointer(Type::Move, {-150, 300});
    Pointer(Type::Up, {-150, 300});
    EXPECT_EQ(okClicks, 1) << "released off the button";

    Pointer(Type::Down, {-150, 0});
    Pointer(Type::Move, {150, 0});
    Pointer(Type::Up, {150, 0});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0) << "released over another button";

    // Leaving the button does not cancel the press: what counts is where the pointer is at the
    // release, so coming back gives the second click.
    Pointer(Type::Down, {-150, 0});
    Pointer(Type::Move, {-150, 300});
    Pointer(Type::Move, {-150, 0});
    Pointer(Type::Up, {-150, 0});
    EXPECT_EQ(okClicks, 2) << "slid off and back before the release";
}

TEST_F(Events, AButtonThatIsNotInteractableIgnoresPointersButStillBlocksThem) {
    int below = 0;
    int above = 0;
    MakeButton(canvasObject, "Below", {0, 0}, {300, 300}, below);
    Button& button = MakeButton(canvasObject, "Above", {0, 0}, {200, 200}, above);
    button.SetInteractable(false);
    // Gives the tint time to fade, since it is compared exactly with the disabled colour.
    t.Run(0.2);
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.disabled);
    EXPECT_TRUE(UiInput::Click(e, button.gameObject())) << "reachable, so it is clicked, and nothing happens";
    Pointer(Type::Down, {0, 0});
    Pointer(Type::Up, {0, 0});
    // Both counters matter: the upper button ignores the click, and the one below it must not
    // receive it instead.
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    button.SetInteractable(true);
    Pointer(Type::Down, {0, 0});
    Pointer(Type::Up, {0, 0});
    EXPECT_EQ(above, 1);
}

TEST_F(Events, PressedTintAndPointerUpFollowThePressWhereverTheReleaseIs) {
    std::vector<std::string> log;
    int clicks = 0;
    Button& button = MakeButton(canvasObject, "Button", {0, 0}, {200, 200}, clicks);
    // Without a fade the pressed tint is in place at once, so it can be checked right after the
    // event with no frame run.
    button.colors.fadeDuration = 0;
    button.gameObject().AddComponent<Recorder>(log);
    Pointer(Type::Down, {0, 0});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    EXPECT_EQ(button.targetGraphic->tint(), button.colors.pressed);
    Pointer(Type::Move, {0, 500});
    Pointer(Type::Up, {0, 500});
    EXPECT_EQ(button.state(), Selectable::State::Normal);
    // The release goes to the object that was pressed, even with the pointer 400 units above its
    // edge, but brings no click. The exit comes from the move, so it stands before the up and is
    // not repeated after it.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "down Button", "exit Button", "up Button"}));
}

TEST_F(Events, EnterAndExitFollowTheMouseThroughParentsAndAFingerExitsWhenLifted) {
    std::vector<std::string> log;
    SceneObject& card = Panel(canvasObject, "Card", {0, 0}, {400, 400});
    SceneObject& icon = Panel(card, "Icon", {100, 100}, {100, 100});
    SceneObject& other = Panel(canvasObject, "Other", {0, -400}, {100, 100});
    for (SceneObject* o : {&card, &icon, &other}) {
        o->AddComponent<Recorder>(log);
    }
    const int64_t mouse = PointerEvent::kMouse;
    Pointer(Type::Move, {0, 0}, mouse);
    // Icon is a child of Card, so moving onto it enters Icon without leaving Card, and moving back
    // exits Icon alone. Going on to Other, a sibling of Card, exits Card before entering Other.
    Pointer(Type::Move, {100, 100}, mouse);
    Pointer(Type::Move, {0, 0}, mouse);
    Pointer(Type::Move, {0, -400}, mouse);
    Pointer(Type::Move, {500, 500}, mouse);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Card", "enter Icon", "exit Icon", "exit Card",
                                             "enter Other", "exit Other"}));
    log.clear();
    Pointer(Type::Down, {100, 100});
    Pointer(Type::Up, {100, 100});
    // A press with no earlier move enters the innermost object first, then its parent, and the
    // lift exits both in the same order. Down, up and click stop at Icon and do not reach Card.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Icon", "enter Card", "down Icon", "up Icon", "click Icon",
                                             "exit Icon", "exit Card"}));
}

TEST_F(Events, SmallButtonsAreHitWithinTheMinimumAreaUnlessSomethingCoversThem) {
    SceneObject& background = Panel(canvasObject, "Background", {0, 0}, {1000, 1000});
    int left = 0;
    int right = 0;
    // The buttons span x from -50 to -10 and from 10 to 50, leaving a gap of 20 units. A press at
    // -5 is 5 units from the left one and 15 from the right one, so the left one gets it.
    MakeButton(background, "Left", {-30, 0}, {40, 40}, left);
    MakeButton(background, "Right", {30, 0}, {40, 40}, right);
    Pointer(Type::Down, {-80, 20});
    Pointer(Type::Up, {-80, 20});
    EXPECT_EQ(left, 1) << "30 units left of the button, on a background that takes no clicks";
    Pointer(Type::Down, {-5, 0});
    Pointer(Type::Up, {-5, 0});
    EXPECT_EQ(left, 2) << "between the two, nearer the left one";
    Pointer(Type::Down, {35, 15});
    Pointer(Type::Up, {35, 15});
    EXPECT_EQ(right, 1) << "on the right one itself";
    Pointer(Type::Down, {-30, 100});
    Pointer(Type::Up, {-30, 100});
    EXPECT_EQ(left, 2) << "beyond the minimum area";

    // Dialog is drawn after the background and its buttons and spans x from -200 to 0, so it lies
    // over the point that counted as a hit on the left button before.
    SceneObject& dialog = Panel(canvasObject, "Dialog", {-100, 0}, {200, 200});
    Pointer(Type::Down, {-80, 20});
    Pointer(Type::Up, {-80, 20});
    EXPECT_EQ(left, 2) << "a panel on top takes it";
    dialog.SetActive(false);
    // With no minimum area a button is hit on its own rectangle, so the same press in the gap now
    // reaches neither.
    events->minimumHitSize = 0;
    Pointer(Type::Down, {-5, 0});
    Pointer(Type::Up, {-5, 0});
    EXPECT_EQ(left, 2);
}

TEST_F(Events, UiInputActsAtTheObjectsCentreAndReportsWhatItCannotReach) {
    int clicks = 0;
    Button& button = MakeButton(canvasObject, "Button", {100, 100}, {200, 100}, clicks);
    EXPECT_TRUE(UiInput::Click(e, button.gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiInput::Press(e, button.gameObject()));
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    // A press and a release on the same object add up to one click, which makes two with the Click
    // before.
    EXPECT_TRUE(UiInput::Release(e, button.gameObject()));
    EXPECT_EQ(clicks, 2);

    SceneObject& dialog = Panel(canvasObject, "Dialog", {0, 0}, {800, 800});
    EXPECT_FALSE(UiInput::Click(e, button.gameObject()));
    dialog.SetActive(false);
    // The cover is gone by now, so this second refusal comes from the button being inactive.
    button.gameObject().SetActive(false);
    EXPECT_FALSE(UiInput::Click(e, button.gameObject()));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace mirevo
