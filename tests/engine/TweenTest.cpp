/*
 * Drives an engine frame by frame and reads scene objects back to check how tweens move, scale and
 * recolour them. Tweens are started by free functions, tuned through the returned handle and
 * advanced by RunUntil, Frame or Run; the checks then cover values, completion counts and active
 * tweens. The fixture adds a TweenSystem, while the last test leaves it out to see the refusal.
 * Completion callbacks capture locals by reference, so those locals must outlive the frames that
 * may call them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using testing::TestEngine;

class Tweens : public ::testing::Test {
protected:
    Tweens() { e.AddSystem(std::make_unique<TweenSystem>()); }

    TweenSystem& system() { return *e.GetSystem<TweenSystem>(); }
    /// Runs frames of `step` seconds until the clock reads `until`.
    void RunUntil(double until, double step = 0.01) {
        // The slack of 1e-9 keeps rounding in the summed clock from adding one more tiny frame.
        // Each frame is capped by the time left, so the last one lands on `until`.
        while (e.clock().timeAsDouble() < until - 1e-9) {
            e.Frame(std::min(step, until - e.clock().timeAsDouble()));
        }
    }

    // Members initialise in this order, so the test engine must come before the references taken
    // from it. All of them are ready when the constructor body adds the system.
    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
    SceneObject& target = scene.CreateObject("Target");
};

TEST_F(Tweens, AShrinkWithDelayEndsAtZeroAfterDelayPlusDurationAndCompletesOnce) {
    int completed = 0;
    // The end is at 0.15 + 0.38 = 0.53 s, so 0.52 must still show some scale and 0.53 exactly
    // zero.
    TweenScale(e, target, {0, 0, 0}, 0.38f).SetDelay(0.15f).OnComplete([&] { ++completed; });
    RunUntil(0.15);
    EXPECT_EQ(target.localScale(), (Vec3{1, 1, 1}));
    RunUntil(0.52);
    EXPECT_GT(target.localScale().x, 0);
    EXPECT_EQ(completed, 0);
    RunUntil(0.53);
    EXPECT_EQ(target.localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(completed, 1);
    RunUntil(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(Tweens, ATweenStartedDuringAFrameCountsFromThatMoment) {
    // Frames of 0.1 s: started inside a frame, the tween must not count that frame's time.
    struct Starter : Component {
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                TweenPosition(engine(), gameObject(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear);
            }
        }
    };
    target.AddComponent<Starter>();
    e.Frame(0.1);  // the first Update starts the tween at t = 0.1
    // Had the frame's own 0.1 s been counted, the 0.2 s tween would already stand at 0.5. Counted
    // from its start it shows 0 now, then 0.5 and 1 after the next two frames.
    EXPECT_EQ(target.localPosition().x, 0);
    e.Frame(0.1);
    EXPECT_NEAR(target.localPosition().x, 0.5f, 1e-3);
    e.Frame(0.1);
    EXPECT_EQ(target.localPosition().x, 1);
}

TEST_F(Tweens, OutBackOvershootsItsTargetAndSettlesOnIt) {
    target.SetLocalScale({0, 0, 0});
    TweenScale(e, target, {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        e.Frame(0.01);
        peak = std::max(peak, target.localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(target.localScale(), (Vec3{1, 1, 1}));

    SceneObject& other = scene.CreateObject("Other");
    TweenScale(e, other, {0, 0, 0}, 0.3f).SetEase(Ease::InBack);
    float high = 0;
    for (int i = 0; i < 40; ++i) {
        e.Frame(0.01);
        high = std::max(high, other.localScale().x);
    }
    EXPECT_GT(high, 1.02f);  // InBack swells past its start before shrinking
    EXPECT_EQ(other.localScale(), (Vec3{0, 0, 0}));
}

TEST_F(Tweens, KillStopsWithoutCompletingUnlessAskedTo) {
    int completed = 0;
    Tween tween = TweenScale(e, target, {0, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    RunUntil(0.5);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // A plain Kill leaves the scale where the last frame put it; the value is kept to show that
    // nothing moves it later.
    float held = target.localScale().x;
    EXPECT_NEAR(held, 0.5f, 1e-3);
    RunUntil(2);
    EXPECT_EQ(target.localScale().x, held);
    EXPECT_EQ(completed, 0);
    tween.Kill(true);  // a dead handle is harmless
    tween.SetDelay(1).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);

    Tween finishing = TweenPosition(e, target, {3, 0, 0}, 1).OnComplete([&] { ++completed; });
    // Kill(true) jumps to the end value and completes at once, with no frame in between. Left
    // alone the tween would end at 3 s, so running that far would catch a second completion.
    finishing.Kill(true);
    EXPECT_EQ(target.localPosition().x, 3);
    EXPECT_EQ(completed, 1);
    RunUntil(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, ATweenOfADestroyedTargetIsDroppedSilently) {
    int completed = 0;
    Tween tween = TweenScale(e, target, {0, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
    RunUntil(0.2);
    target.Destroy();
    RunUntil(1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(system().activeCount(), 0u);
    EXPECT_FALSE(t.log().Contains("tween"));
}

TEST_F(Tweens, ACompletionMayStartTheNextTweenOnTheSameObject) {
    // A pooled floating text is recycled in its tween's completion and shown again at once.
    int shown = 0;
    // `show` captures itself by reference, so it must stay alive until the chain ends. The first
    // two calls each start a 0.1 s tween and the third starts none, which leaves nothing active by
    // 1 s.
    std::function<void()> show = [&] {
        ++shown;
        target.SetLocalScale({1, 1, 1});
        if (shown < 3) {
            TweenScale(e, target, {0, 0, 0}, 0.1f).OnComplete(show);
        }
    };
    show();
    RunUntil(1);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(Tweens, ACompletionThatKillsAndStartsTweensLeavesTheOthersOnTime) {
    // Linear shrinks from 1 to 0 over 1 s, with a short one among them whose completion, in the middle
    // of the frame's walk, kills a tween the walk has passed and starts another.
    std::vector<SceneObject*> objects;
    std::vector<Tween> tweens;
    auto shrink = [&](int count) {
        for (int i = 0; i < count; ++i) {
            objects.push_back(&scene.CreateObject(std::string(1, static_cast<char>('A' + objects.size()))));
            tweens.push_back(TweenScale(e, *objects.back(), {0, 0, 0}, 1).SetEase(Ease::Linear));
        }
    };
    SceneObject& late = scene.CreateObject("Late");
    shrink(2);
    // Started third, after two long tweens and before four more, so its completion at 0.5 s has
    // neighbours on both sides when it kills the first and starts the one on Late.
    TweenScale(e, target, {0, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        tweens[0].Kill();
        TweenScale(e, late, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    shrink(4);
    RunUntil(0.5, 0.05);
    EXPECT_EQ(target.localScale().x, 0);
    EXPECT_FALSE(tweens[0].IsActive());
    float held = objects[0]->localScale().x;
    // Index 0 was killed and is compared with its held value instead. The others stand at 0.5
    // halfway and at 0.25 by 0.75 s, when Late, started at 0.5 s, is halfway through its own half
    // second.
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_NEAR(objects[i]->localScale().x, 0.5f, 1e-4) << i;
    }
    RunUntil(0.75, 0.05);
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_NEAR(objects[i]->localScale().x, 0.25f, 1e-4) << i;
    }
    EXPECT_EQ(objects[0]->localScale().x, held);
    EXPECT_NEAR(late.localScale().x, 0.5f, 1e-4);
    RunUntil(1.5, 0.05);
    EXPECT_EQ(system().activeCount(), 0u);
    EXPECT_EQ(late.localScale().x, 0);
}

TEST_F(Tweens, ColourTweensBlendARenderersColour) {
    auto& sprite = target.AddComponent<SpriteRenderer>();
    sprite.color = Color{1, 0, 0, 1};
    TweenColor(e, sprite, Color{0, 0, 1, 0}, 0.4f).SetEase(Ease::Linear);
    RunUntil(0.2);
    EXPECT_NEAR(sprite.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(sprite.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3);
    RunUntil(0.5);
    EXPECT_EQ(sprite.color, (Color{0, 0, 1, 0}));
}

TEST(TweensWithoutASystem, AreRefusedWithAnEmptyHandle) {
    TestEngine t;
    SceneObject& obj = t->CreateScene("Game").CreateObject("A");
    int completed = 0;
    // The chained setters run on the empty handle and must have no effect: the scale stays at 1
    // and nothing completes.
    Tween tween =
        TweenScale(t.engine(), obj, {0, 0, 0}, 0.1f).SetDelay(0.1f).OnComplete([&] { ++completed; });
    EXPECT_FALSE(tween.IsActive());
    t.Run(0.5);
    EXPECT_EQ(obj.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.log().Contains("no TweenSystem"));
}

}  // namespace
}  // namespace mirevo
