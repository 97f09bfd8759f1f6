/*
 * Checks timers, single acts and the serial and parallel lists by stepping an engine through fixed
 * frames and comparing when things happened. BeginPlay() arms a timer for the act's delay, and the
 * scheduler calls Play() at the end of the frame in which it falls due. A leaf then runs a tween
 * whose completion finishes the act, and the finish callback tells the parent list, which starts
 * its next child or counts the finished one. Leaves and lists here note the game time of these
 * steps. Later tests stop, release or destroy parts of such a tree half-way and check what still
 * arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "services/Act.h"
#include "services/ActParallel.h"
#include "services/ActSerial.h"
#include "services/TimerScheduler.h"
#include "tests/support/TestEngine.h"

namespace {

using mirevo::Engine;
using mirevo::SceneObject;
using mirevo::testing::TestEngine;

// The delays and durations that the tests time exactly are whole numbers of frames, such as 0.1 s
// for 3 and 0.5 s for 15, so the expected moments fall on frame ends.
constexpr double kFrame = 1.0 / 30.0;
// Far below one frame, so a start that comes a frame early or late fails, while the rounding of
// many added frames still passes.
constexpr double kExact = 1e-6;

/// A leaf lasting `seconds`, made the way the UI leaves are: a tween of its own target started in Play()
/// whose completion finishes the act. It leaves its tween running when destroyed, so the tests show that
/// the completion cannot reach a destroyed act.
class ScaleLeaf : public Act {
public:
    // The target belongs to the scene and is only pointed to, so it must live as long as the leaf
    // may play.
    ScaleLeaf(TimerScheduler& timers, SceneObject& target, float seconds)
        : Act(timers), target_(&target), seconds_(seconds) {}

    void Play() override {
        // The base call comes first because it clears the finished state of an earlier run; the
        // tween started below then reports to a fresh run.
        Act::Play();
        playedAt.push_back(Now());
        tween_ =
            mirevo::TweenScale(scheduler().engine(), *target_, {2, 2, 2}, seconds_).OnComplete(Finisher());
    }
    void Stop() override {
        // Killing the tween keeps its completion from finishing an act that was stopped. Stop()
        // may also come before any Play(), when tween_ is still an empty handle.
        tween_.Kill();
        Act::Stop();
    }
    void Finish() override {
        // Must be read before Act::Finish() sets the flag. Repeated calls in the same run then add
        // no second entry.
        if (!m_finish) {
            finishedAt.push_back(Now());
        }
        Act::Finish();
    }

    std::vector<double> playedAt;
    std::vector<double> finishedAt;

private:
    // Game time, which stands still while the engine is paused.
    double Now() const { return scheduler().engine().clock().timeAsDouble(); }

    SceneObject* target_;
    float seconds_;
    // The tween of the latest Play(), kept so that Stop() can kill it.
    mirevo::Tween tween_;
};

/// A list that notes when it starts playing.
template <class List>
class Timed : public List {
public:
    using List::List;
    void Play() override {
        // Noted before List::Play() because an empty serial list finishes inside that call, and
        // its callback may destroy the list. The base depends on the template parameter, so
        // scheduler() is found only through this.
        playedAt.push_back(this->scheduler().engine().clock().timeAsDouble());
        List::Play();
    }
    std::vector<double> playedAt;
};

class Acts : public ::testing::Test {
protected:
    Acts() {
        // The timers go first on purpose: ticking at the end of the frame, they do not depend on the
        // order the systems were added in.
        e.AddSystem(std::make_unique<TimerScheduler>(e));
        e.AddSystem(std::make_unique<mirevo::TweenSystem>());
    }

    TimerScheduler& timers() { return *e.GetSystem<TimerScheduler>(); }
    double Now() { return e.clock().timeAsDouble(); }
    // Steps whole frames until the given game time. The small margin avoids an extra frame when
    // the sum of frames lands just under the target; a time between two frames is overshot, so
    // 0.25 stops at about 0.267. The engine must not be paused, since paused frames add no game
    // time and the loop would not end.
    void RunUntil(double until) {
        while (Now() < until - 1e-9) {
            e.Frame(kFrame);
        }
    }

    // The leaf lives in `owned`, and the reference stays valid as that vector grows because the
    // act itself is on the heap. The delay counts for BeginPlay(); calling Play() directly skips
    // it.
    ScaleLeaf& Leaf(float seconds, float delay = 0) {
        auto leaf = std::make_unique<ScaleLeaf>(timers(), scene.CreateObject("Leaf"), seconds);
        leaf->SetDely(delay);
        ScaleLeaf& ref = *leaf;
        owned.push_back(std::move(leaf));
        return ref;
    }
    // Builds a list over acts that already exist. It stores plain pointers and does not own the
    // children, which is what lets tests destroy either side first.
    template <class List>
    Timed<List>& MakeList(std::vector<Act*> children, float delay = 0) {
        auto list = std::make_unique<Timed<List>>(timers());
        list->SetDely(delay);
        // Adding an empty vector is refused with an error in the log, so a list meant to be empty
        // skips the call.
        if (!children.empty()) {
            list->AddChildAct(children);
        }
        Timed<List>& ref = *list;
        owned.push_back(std::move(list));
        return ref;
    }
    /// Notes every finish of `act` in `finishes`.
    void Watch(Act& act) {
        // Tests put this on roots and lone leaves, because a list sets its own finish callback on
        // its children. Several watched acts share `finishes`, so the counts add up across them.
        act.SetFinishCallBack([this](Act&) { finishes.push_back(Now()); });
    }

    TestEngine t;
    // Set from `t`, and `scene` is set from `e`, so these three members must keep their order.
    Engine& e = t.engine();
    mirevo::Scene& scene = e.CreateScene("Game");
    std::vector<double> finishes;
    std::vector<std::unique_ptr<Act>> owned;  // after the engine, so the acts die first
};

// The scheduler.

using Timers = Acts;

TEST_F(Timers, RunOnceOnGameTimeInOrderOfDueTimeThenOfArming) {
    std::vector<std::string> ran;
    double lateAt = 0;
    // Armed first but due last, which shows that due time comes before the order of arming. The
    // two calls at 0.1 s are tied and fall back on that order.
    timers().Schedule(0.3, [&] {
        ran.push_back("late");
        lateAt = Now();
    });
    timers().Schedule(0.1, [&] { ran.push_back("first"); });
    timers().Schedule(0.1, [&] { ran.push_back("second"); });
    // A negative delay is already due, so the call runs in the very first frame.
    timers().Schedule(-1, [&] { ran.push_back("now"); });
    e.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    RunUntil(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first", "second"}));
    e.SetPaused(true);
    // Thirty frames would be a full second of game time, well past the 0.3 s timer, if paused
    // frames counted.
    for (int i = 0; i < 30; ++i) {
        e.Frame(kFrame);
    }
    EXPECT_EQ(ran.size(), 3u) << "a paused game keeps its timers waiting";
    e.SetPaused(false);
    RunUntil(2.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first", "second", "late"}));
    EXPECT_NEAR(lateAt, 0.3, kExact) << "paused frames count no game time";
    EXPECT_EQ(timers().pendingCount(), 0u);
}

TEST_F(Timers, CancellingIsSafeOnAnyHandleAndAStaleHandleNeverCancelsANewerTimer) {
    int a = 0;
    int b = 0;
    TimerHandle first = timers().Schedule(0.1, [&] { ++a; });
    // The result tells whether a pending timer was really removed, so the second attempt and the
    // empty handle both give false.
    EXPECT_TRUE(timers().Cancel(first));
    EXPECT_FALSE(timers().Cancel(first));
    EXPECT_FALSE(timers().Cancel(TimerHandle{}));
    // The cancelled timer's slot is reused; its old handle must not reach the new timer.
    TimerHandle second = timers().Schedule(0.1, [&] { ++b; });
    EXPECT_FALSE(timers().Cancel(first));
    EXPECT_TRUE(timers().IsPending(second));
    RunUntil(0.2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(timers().Cancel(second)) << "it already ran";
    EXPECT_FALSE(timers().IsPending(second));

    // Many cancelled timers are swept out of the queue without disturbing the live ones.
    std::vector<TimerHandle> far;
    // These fall due between 5 s and just under 6 s from now, so running to 8.0 below passes all
    // of them and would raise `a` if one had survived.
    for (int i = 0; i < 1000; ++i) {
        far.push_back(timers().Schedule(5.0 + i * 0.001, [&] { ++a; }));
    }
    int survivor = 0;
    timers().Schedule(1.0, [&] { ++survivor; });
    for (TimerHandle h : far) {
        timers().Cancel(h);
    }
    // Cancelled timers stop counting at once, even before any frame has run to clear them out.
    EXPECT_EQ(timers().pendingCount(), 1u);
    RunUntil(8.0);
    EXPECT_EQ(survivor, 1);
    EXPECT_EQ(a, 0);
}

TEST_F(Timers, ACallMayArmAndCancelOthersAndZeroDelayCallsItArmsRunInTheSameFrame) {
    std::vector<std::string> ran;
    TimerHandle self;
    TimerHandle victim;
    // Both handles are captured by reference because they get their values after this lambda is
    // made.
    self = timers().Schedule(0.1, [&] {
        ran.push_back("outer");
        // A timer leaves the pending set before its call runs.
        EXPECT_FALSE(timers().Cancel(self)) << "its own handle is no longer pending";
        EXPECT_TRUE(timers().Cancel(victim));
        timers().Schedule(0, [&] {
            ran.push_back("inner");
            timers().Schedule(0, [&] { ran.push_back("innermost"); });
        });
    });
    // Due at the same moment but armed later, so the outer call runs first and still has time to
    // cancel it.
    victim = timers().Schedule(0.1, [&] { ran.push_back("victim"); });
    // Stops one frame short of the due time, so the next frame has to run the whole chain of three
    // calls by itself.
    RunUntil(0.1 - kFrame);
    EXPECT_TRUE(ran.empty());
    e.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "innermost"}));
}

TEST_F(Timers, ACallThatReArmsItselfAtOnceCannotHangTheFrameButAPeriodicOneKeepsItsPeriod) {
    int spins = 0;
    bool spinning = true;
    // The function captures itself by reference in order to arm itself again, so it must outlive
    // the timers that hold a copy of it.
    std::function<void()> spin = [&] {
        ++spins;
        if (spinning) {
            timers().Schedule(0, spin);
        }
    };
    timers().Schedule(0, spin);
    e.Frame(kFrame);
    // One call that was due plus kMaxChainDepth re-armed ones. The next in the chain waits for the
    // following frame, which starts a new count and so runs the same number again.
    EXPECT_EQ(spins, static_cast<int>(TimerScheduler::kMaxChainDepth) + 1);
    e.Frame(kFrame);
    EXPECT_EQ(spins, 2 * (static_cast<int>(TimerScheduler::kMaxChainDepth) + 1));
    spinning = false;

    // A one-second tick re-armed from its own call for longer than the chain limit loses no frame.
    std::function<void()> tick;
    std::vector<double> ticks;
    // A second scheduler that the engine does not know about. The loop below ticks it by hand
    // after each frame, apart from the spinning call still waiting in the first one.
    TimerScheduler other(e);
    tick = [&] {
        ticks.push_back(Now());
        other.Schedule(1.0, tick);
    };
    const double armed = Now();
    other.Schedule(1.0, tick);
    // 3000 frames make 100 s. The last tick falls on the very end of that, where rounding may push
    // it out, so at least 99 are required.
    for (int frame = 0; frame < 30 * 100; ++frame) {
        e.Frame(kFrame);
        other.Tick();
    }
    ASSERT_GE(ticks.size(), 99u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Each tick arms the next from its own call, so a single lost frame would shift all later
        // ticks by 0.033 s and fail here.
        EXPECT_NEAR(ticks[i], armed + 1.0 + static_cast<double>(i), kExact) << "tick " << i;
    }
}

// Single acts.

TEST_F(Acts, BeginPlayStartsAfterTheDelayAndAgainReplacesThePendingStart) {
    ScaleLeaf& leaf = Leaf(0.5f, 0.5f);
    Watch(leaf);
    leaf.BeginPlay();
    RunUntil(0.3);
    leaf.BeginPlay();  // restarts the wait: one start, 0.5 s from here
    EXPECT_TRUE(leaf.IsStartPending());
    RunUntil(3.0);
    ASSERT_EQ(leaf.playedAt.size(), 1u);
    // The second BeginPlay() at 0.3 restarts the 0.5 s wait, giving a start at 0.8, and the 0.5 s
    // tween ends at 1.3. Had the first request survived, there would also be a start at 0.5.
    EXPECT_NEAR(leaf.playedAt[0], 0.8, kExact);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0], 1.3, kExact);

    // Without a delay the act starts at the end of the very frame that asked for it.
    ScaleLeaf& quick = Leaf(0.1f);
    // Asks for the start from inside a frame's Update, which a call made between two frames could
    // not show. The pointer is cleared so that it asks once.
    struct Starter : mirevo::Component {
        Act* act = nullptr;
        void Update() override {
            if (act != nullptr) {
                act->BeginPlay();
                act = nullptr;
            }
        }
    };
    scene.CreateObject("Starter").AddComponent<Starter>().act = &quick;
    e.Frame(kFrame);  // Update asks, the end of the same frame starts it
    ASSERT_EQ(quick.playedAt.size(), 1u);
    EXPECT_NEAR(quick.playedAt[0], Now(), kExact);
}

TEST_F(Acts, FinishCallsTheCallbackOnceUntilTheNextPlay) {
    // Ten seconds long, and no frame is run, so the finishes counted here come from the direct
    // calls alone.
    ScaleLeaf& leaf = Leaf(10.0f);
    Watch(leaf);
    leaf.Play();
    leaf.Finish();
    leaf.Finish();
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(leaf.IsFinished());
    leaf.Play();
    EXPECT_FALSE(leaf.IsFinished());
    leaf.Finish();
    EXPECT_EQ(finishes.size(), 2u);
}

// Pins down how the timer handle behaves. A Stop() with nothing pending keeps it, a Stop() that
// cancels a start gives it up, and a BeginPlay() after that arms a start which Stop() can no
// longer reach.
TEST_F(Acts, AStopThatCancelsAStartDropsTheHandleSoLaterStartsCannotBeStopped) {
    ScaleLeaf& leaf = Leaf(0.2f, 1.0f);
    leaf.Stop();
    EXPECT_TRUE(leaf.HasTimer()) << "nothing was pending, so the handle stays";
    leaf.BeginPlay();
    RunUntil(0.5);
    leaf.Stop();
    EXPECT_FALSE(leaf.HasTimer());
    RunUntil(2.0);
    EXPECT_TRUE(leaf.playedAt.empty());

    leaf.BeginPlay();
    RunUntil(2.5);
    leaf.Stop();  // no handle any more: the start still comes
    RunUntil(4.0);
    ASSERT_EQ(leaf.playedAt.size(), 1u);
    // Asked for at 2.0 with a delay of 1.0, so the start comes at 3.0 in spite of the Stop() at
    // 2.5.
    EXPECT_NEAR(leaf.playedAt[0], 3.0, kExact);
}

TEST_F(Acts, ReleaseDropsCallbackHandleAndDelayOnce) {
    ScaleLeaf& leaf = Leaf(0.2f, 1.0f);
    Watch(leaf);
    leaf.Release();
    EXPECT_TRUE(leaf.IsReleased());
    EXPECT_FALSE(leaf.HasFinishCallBack());
    EXPECT_FALSE(leaf.HasTimer());
    EXPECT_EQ(leaf.delayTime(), 0.0f);
    // A new delay set after the release. If the second Release() did its work again, this would be
    // back at 0.
    leaf.SetDely(0.5f);
    leaf.Release();
    EXPECT_EQ(leaf.delayTime(), 0.5f) << "a second release changes nothing";
    leaf.Play();
    EXPECT_FALSE(leaf.IsReleased());
}

// Lists.

TEST_F(Acts, ASerialListPlaysItsChildrenInTurnEachDelayCountingFromThePreviousFinish) {
    ScaleLeaf& a = Leaf(0.5f);
    ScaleLeaf& b = Leaf(0.5f, 0.2f);
    ScaleLeaf& c = Leaf(0.5f);
    auto& serial = MakeList<ActSerial>({&a, &b, &c});
    Watch(serial);
    serial.BeginPlay();
    RunUntil(5.0);
    ASSERT_EQ(serial.playedAt.size(), 1u);
    // Times are measured from the list's own Play(), because BeginPlay() without a delay starts it
    // at the end of the first frame and not at zero.
    const double start = serial.playedAt[0];
    ASSERT_EQ(finishes.size(), 1u);
    // The first child runs from 0 to 0.5, the second waits 0.2 and runs from 0.7 to 1.2, and the
    // third runs from 1.2 to 1.7.
    EXPECT_NEAR(finishes[0] - start, 1.7, kExact);
    ASSERT_EQ(c.playedAt.size(), 1u);
    EXPECT_NEAR(a.playedAt[0] - start, 0.0, kExact);
    EXPECT_NEAR(b.playedAt[0] - start, 0.7, kExact);
    EXPECT_NEAR(c.playedAt[0] - start, 1.2, kExact);
    EXPECT_FALSE(serial.IsPlaying());
    EXPECT_TRUE(serial.IsFinished());

    // Played again, it starts over from the first child.
    serial.BeginPlay();
    RunUntil(10.0);
    EXPECT_EQ(finishes.size(), 2u);
    EXPECT_EQ(a.playedAt.size(), 2u);
}

TEST_F(Acts, AParallelListFinishesOnceWhenItsLastChildFinishes) {
    ScaleLeaf& shortOne = Leaf(0.3f);
    ScaleLeaf& longOne = Leaf(1.0f);
    auto& parallel = MakeList<ActParallel>({&shortOne, &longOne});
    Watch(parallel);
    parallel.BeginPlay();
    RunUntil(3.0);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0] - parallel.playedAt[0], 1.0, kExact);
    EXPECT_NEAR(shortOne.finishedAt[0] - parallel.playedAt[0], 0.3, kExact);

    // The record of finished children survives, so a second run plays them but never finishes.
    parallel.BeginPlay();
    RunUntil(6.0);
    EXPECT_EQ(longOne.finishedAt.size(), 2u);
    // The second run's longest child ends about one second after 3.0, so by 6.0 a finish would
    // have come if there were one.
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(parallel.IsPlaying());
}

TEST_F(Acts, NestedListsPlayAsOneTreeWithEveryDelayCountedFromItsListsStart) {
    ScaleLeaf& p1 = Leaf(0.3f);
    ScaleLeaf& p2 = Leaf(0.4f, 0.1f);
    ScaleLeaf& s1 = Leaf(0.2f);
    ScaleLeaf& s2 = Leaf(0.2f);
    auto& inParallel = MakeList<ActParallel>({&p1, &p2});
    auto& inSerial = MakeList<ActSerial>({&s1, &s2}, 0.3f);
    // The root's delay of 1.0 moves the whole tree; the times below are counted from its start.
    auto& root = MakeList<ActSerial>({&inParallel, &inSerial}, 1.0f);
    Watch(root);
    root.BeginPlay();
    RunUntil(5.0);
    ASSERT_EQ(root.playedAt.size(), 1u);
    const double start = root.playedAt[0];
    EXPECT_NEAR(start, 1.0, kExact);
    EXPECT_NEAR(p1.playedAt[0] - start, 0.0, kExact) << "a zero-delay child starts with its list";
    EXPECT_NEAR(p2.playedAt[0] - start, 0.1, kExact);
    // The parallel list ends with its slower child at 0.1 + 0.4 = 0.5, and the serial list then
    // waits its own 0.3, giving 0.8.
    EXPECT_NEAR(inSerial.playedAt[0] - start, 0.8, kExact);
    EXPECT_NEAR(s2.playedAt[0] - start, 1.0, kExact);
    ASSERT_EQ(finishes.size(), 1u);
    // The two serial leaves of 0.2 s each follow from 0.8, the second starting at 1.0, so the tree
    // ends at 1.2.
    EXPECT_NEAR(finishes[0] - start, 1.2, kExact);
    for (ScaleLeaf* leaf : {&p1, &p2, &s1, &s2}) {
        EXPECT_EQ(leaf->finishedAt.size(), 1u);
    }
}

TEST_F(Acts, ChangingChildrenIsRefusedWithoutAnActOrWhilePlaying) {
    ScaleLeaf& a = Leaf(1.0f);
    ScaleLeaf& b = Leaf(1.0f);
    auto& serial = MakeList<ActSerial>({});
    serial.AddChildAct(&a);
    serial.AddChildAct(&a);
    EXPECT_EQ(serial.ChildCount(), 1) << "the same act twice keeps one entry";
    // The second attempt adds nothing and so logs no second addition.
    EXPECT_EQ(t.log().Count("新增行为节点"), 1);

    auto& parallel = MakeList<ActParallel>({&b});
    parallel.Play();
    serial.Play();
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    // The first four calls are made on a list that is playing, yet they expect the message about a
    // missing act or an empty list. That check therefore has to come before the one for playing.
    const std::vector<Case> cases = {
        {"add none", [&] { serial.AddChildAct(static_cast<Act*>(nullptr)); }, "行为节点为空"},
        {"add an empty list", [&] { serial.AddChildAct(std::vector<Act*>{}); }, "行为节点列表为空"},
        {"remove none", [&] { serial.RemoveChildAct(static_cast<Act*>(nullptr)); }, "要移除的子节点为null"},
        {"remove an empty list", [&] { serial.RemoveChildAct(std::vector<Act*>{}); }, "行为节点列表为空"},
        {"add while playing", [&] { serial.AddChildAct(&b); }, "行为正在播放中，不能新增子节点"},
        {"add a list while playing",
         [&] {
             // Two acts but one message expected: the list is refused as a whole, not act by act.
             parallel.AddChildAct({&a, &b});
         },
         "行为正在播放中，不能新增子节点列表"},
        {"remove while playing", [&] { serial.RemoveChildAct(&a); }, "行为正在播放，不能移除子节点"},
        {"remove a list while playing",
         [&] {
             parallel.RemoveChildAct({&a, &b});
         },
         "行为正在播放中，不能移除子节点列表"},
    };
    for (const Case& c : cases) {
        // Cleared before each case so that exactly one line can be demanded from the call.
        t.log().Clear();
        c.call();
        ASSERT_EQ(t.log().lines().size(), 1u) << c.name;
        EXPECT_EQ(t.log().lines()[0].text, c.message) << c.name;
        EXPECT_EQ(t.log().lines()[0].level, spdlog::level::err) << c.name;
    }
    EXPECT_EQ(serial.ChildCount(), 1);
    EXPECT_TRUE(serial.HasChildAct(&a));
    EXPECT_EQ(parallel.ChildCount(), 1);
    EXPECT_TRUE(parallel.HasChildAct(&b));
}

TEST_F(Acts, AListCannotBecomePartOfItself) {
    ScaleLeaf& leaf = Leaf(0.1f);
    auto& inner = MakeList<ActSerial>({&leaf});
    auto& outer = MakeList<ActParallel>({&inner});
    t.log().Clear();
    // The indirect case: outer already holds inner, so this would close a loop. The next line
    // tries the direct one.
    inner.AddChildAct(&outer);
    outer.AddChildAct(&outer);
    EXPECT_EQ(t.log().Count("行为节点不能包含它自己"), 2);
    EXPECT_FALSE(inner.HasChildAct(&outer));
    // Stop() and Release() pass down through the children, so a loop in the tree would keep them
    // from ever returning.
    outer.Stop();
    outer.Release();
    EXPECT_EQ(outer.ChildCount(), 0);
}

TEST_F(Acts, ARemovedChildStillReportsToTheList) {
    ScaleLeaf& a = Leaf(0.2f);
    ScaleLeaf& b = Leaf(0.2f);
    auto& serial = MakeList<ActSerial>({&a, &b});
    Watch(serial);
    serial.RemoveChildAct(&a);
    EXPECT_EQ(serial.ChildCount(), 1);
    // Removal takes the act out of the list but leaves the list's callback on it.
    EXPECT_TRUE(a.HasFinishCallBack());
    serial.Play();
    a.Finish();  // moves the list past its only child
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(Acts, StoppingASerialListInItsSecondChildStopsTheRestAndNeverFinishes) {
    ScaleLeaf& a = Leaf(0.3f);
    ScaleLeaf& b = Leaf(0.5f);
    ScaleLeaf& c = Leaf(0.3f, 0.1f);
    auto& serial = MakeList<ActSerial>({&a, &b, &c});
    Watch(serial);
    serial.BeginPlay();
    RunUntil(0.6);
    ASSERT_EQ(b.playedAt.size(), 1u);
    serial.Stop();
    EXPECT_FALSE(serial.IsPlaying());
    // Stopping moves the position to the child count, past the last child, so nothing is left to
    // start.
    EXPECT_EQ(serial.CurIndex(), 3);
    RunUntil(5.0);
    EXPECT_TRUE(b.finishedAt.empty());
    EXPECT_TRUE(c.playedAt.empty());
    EXPECT_TRUE(finishes.empty());
    // The second child's tween was still running; stopping the list must stop it too, not merely
    // ignore its completion.
    EXPECT_EQ(e.GetSystem<mirevo::TweenSystem>()->activeCount(), 0u);
}

TEST_F(Acts, StoppingAParallelListRecordsItsUnfinishedChildrenWithoutFinishing) {
    ScaleLeaf& done = Leaf(0.2f);
    ScaleLeaf& running = Leaf(1.0f);
    ScaleLeaf& waiting = Leaf(0.2f, 2.0f);
    auto& parallel = MakeList<ActParallel>({&done, &running, &waiting});
    Watch(parallel);
    parallel.BeginPlay();
    RunUntil(0.5);
    parallel.Stop();
    // One child had finished, one was running and one still waited for its delay. The last two are
    // recorded by the stop, and reaching the full count this way does not call the finish
    // callback.
    EXPECT_EQ(parallel.FinishedChildCount(), 3);
    RunUntil(5.0);
    EXPECT_TRUE(running.finishedAt.empty());
    EXPECT_TRUE(waiting.playedAt.empty());
    EXPECT_TRUE(finishes.empty());
}

TEST_F(Acts, PlayOnAPlayingListIsIgnoredSeriallyAndRefusedInParallel) {
    ScaleLeaf& a = Leaf(0.5f);
    ScaleLeaf& b = Leaf(0.5f);
    auto& serial = MakeList<ActSerial>({&a});
    auto& parallel = MakeList<ActParallel>({&b});
    serial.Play();
    parallel.Play();
    RunUntil(0.2);
    t.log().Clear();
    // Both lists refuse to start over, but the serial one does so silently while the parallel one
    // logs it.
    serial.Play();
    EXPECT_TRUE(t.log().lines().empty());
    parallel.Play();
    EXPECT_EQ(t.log().Count("行为正在播放中"), 1);
    RunUntil(2.0);
    EXPECT_EQ(a.playedAt.size(), 1u);
    EXPECT_EQ(b.playedAt.size(), 1u);
}

TEST_F(Acts, StoppingDuringTheRootDelayMeansNothingEverPlays) {
    ScaleLeaf& a = Leaf(0.2f);
    ScaleLeaf& b = Leaf(0.2f);
    auto& root = MakeList<ActSerial>({&a, &b}, 1.0f);
    Watch(root);
    root.BeginPlay();
    RunUntil(0.5);
    root.Stop();
    RunUntil(5.0);
    EXPECT_TRUE(root.playedAt.empty());
    EXPECT_TRUE(a.playedAt.empty());
    EXPECT_TRUE(finishes.empty());
    // The start of the root was the one timer armed, since children get theirs when their list
    // plays.
    EXPECT_EQ(timers().pendingCount(), 0u);
}

TEST_F(Acts, AnEmptySerialListFinishesInsidePlayWhileAnEmptyParallelOneNeverFinishes) {
    auto& serial = MakeList<ActSerial>({});
    Watch(serial);
    serial.Play();
    EXPECT_EQ(finishes.size(), 1u);
    // The callback has run, yet the list still counts as playing and not as finished. This is why
    // the second Play() below is ignored and adds no finish.
    EXPECT_TRUE(serial.IsPlaying());
    EXPECT_FALSE(serial.IsFinished());
    serial.Play();
    EXPECT_EQ(finishes.size(), 1u);

    auto& parallel = MakeList<ActParallel>({});
    Watch(parallel);
    t.log().Clear();
    parallel.Play();
    EXPECT_EQ(t.log().Count("该行为没有子行为节点"), 1);
    RunUntil(2.0);
    EXPECT_TRUE(parallel.IsPlaying());
    // The single entry is the serial list's; the parallel one has added none.
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(Acts, ReleaseTearsTheTreeDown) {
    ScaleLeaf& a = Leaf(0.5f, 0.3f);
    ScaleLeaf& b = Leaf(0.5f);
    auto& inner = MakeList<ActParallel>({&b}, 0.2f);
    auto& root = MakeList<ActSerial>({&a, &inner});
    Watch(root);
    // Arms the first child's start 0.3 s ahead, which is the timer that outlives the release.
    root.Play();
    root.Release();
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_EQ(root.ChildCount(), 0);
    EXPECT_EQ(inner.ChildCount(), 0);
    EXPECT_EQ(inner.FinishedChildCount(), 0);
    for (Act* act : std::vector<Act*>{&root, &a, &inner, &b}) {
        EXPECT_TRUE(act->IsReleased());
        EXPECT_FALSE(act->HasFinishCallBack());
        EXPECT_FALSE(act->HasTimer());
        EXPECT_EQ(act->delayTime(), 0.0f);
    }
    // Release cancels nothing: the first child's start still comes, and reports to no one.
    RunUntil(2.0);
    // The child starts at 0.3 and ends at 0.8. With its callback gone the root is not told, so the
    // inner list and its leaf never begin.
    EXPECT_EQ(a.finishedAt.size(), 1u);
    EXPECT_TRUE(b.playedAt.empty());
    EXPECT_TRUE(finishes.empty());
}

// Destruction mid-way. These are the tests to run under AddressSanitizer.

TEST_F(Acts, DestroyingAPlayingTreeCancelsItsStartsAndSilencesItsTweens) {
    ScaleLeaf& running = Leaf(0.5f);
    ScaleLeaf& waiting = Leaf(0.5f, 1.0f);
    auto& parallel = MakeList<ActParallel>({&running, &waiting});
    Watch(parallel);
    parallel.BeginPlay();
    RunUntil(0.2);
    // The one pending timer is the start of the waiting leaf. The other leaf is already in the
    // middle of its tween.
    EXPECT_EQ(timers().pendingCount(), 1u);
    owned.clear();
    EXPECT_EQ(timers().pendingCount(), 0u);
    RunUntil(3.0);  // the running leaf's tween completes with its act gone
    EXPECT_TRUE(finishes.empty());
}

TEST_F(Acts, AFinishCallbackMayDestroyTheTreeThatCalledIt) {
    ScaleLeaf& a = Leaf(0.2f);
    ScaleLeaf& b = Leaf(0.2f);
    auto& inner = MakeList<ActParallel>({&a, &b});
    auto& root = MakeList<ActSerial>({&inner});
    int calls = 0;
    root.SetFinishCallBack([&](Act&) {
        ++calls;
        // Destroys the whole tree while the leaf, the inner list and the root are all still inside
        // their finish calls. None of them may touch its own members once its callback has
        // returned.
        owned.clear();
    });
    root.BeginPlay();
    RunUntil(1.0);
    EXPECT_EQ(calls, 1);

    auto lonely = std::make_unique<ActSerial>(timers());
    lonely->SetFinishCallBack([&](Act&) { lonely.reset(); });
    lonely->Play();  // empty: finishes inside Play, which must not touch it afterwards
    // The callback clears the pointer, and no frame has run, so the list finished and was
    // destroyed within Play().
    EXPECT_FALSE(lonely);
}

TEST_F(Acts, AChildDestroyedMidWayLeavesItsListWhichCarriesOn) {
    // Held outside `owned` so that it can be destroyed alone while the rest of the tree lives on.
    auto first = std::make_unique<ScaleLeaf>(timers(), scene.CreateObject("First"), 0.2f);
    ScaleLeaf& second = Leaf(0.2f);
    ScaleLeaf& third = Leaf(0.2f);
    auto& serial = MakeList<ActSerial>({first.get(), &second, &third});
    Watch(serial);
    serial.BeginPlay();
    RunUntil(0.3);
    ASSERT_EQ(second.playedAt.size(), 1u);
    // The list is at its second child when the first disappears, so its position must move back
    // along with the children. Otherwise the next step would reach the new count of 2 and finish
    // without playing the third.
    first.reset();
    EXPECT_EQ(serial.ChildCount(), 2);
    RunUntil(2.0);
    EXPECT_EQ(third.playedAt.size(), 1u) << "the order carries on past the destroyed child";
    EXPECT_EQ(finishes.size(), 1u);

    auto slow = std::make_unique<ScaleLeaf>(timers(), scene.CreateObject("Slow"), 5.0f);
    ScaleLeaf& quick = Leaf(0.2f);
    auto& parallel = MakeList<ActParallel>({slow.get(), &quick});
    Watch(parallel);
    parallel.BeginPlay();
    RunUntil(2.1);
    // The quick leaf is still playing at this point, having started just after 2.0. Its own finish
    // about 0.2 s later is what completes the list, long before the slow leaf's five seconds would
    // have ended.
    slow.reset();
    RunUntil(3.0);
    EXPECT_EQ(finishes.size(), 2u) << "the parallel list waits only for the children it still has";
}

TEST_F(Acts, DestroyingAListBeforeItsChildrenLeavesTheChildrenHarmless) {
    ScaleLeaf& leaf = Leaf(0.5f);
    auto list = std::make_unique<ActSerial>(timers());
    list->AddChildAct(&leaf);
    list->BeginPlay();
    RunUntil(0.2);
    // The leaf is 0.2 s into its 0.5 s tween and still carries the callback the list gave it, so
    // its report arrives after the list is destroyed.
    list.reset();
    RunUntil(2.0);  // the leaf finishes and reports to a list that is gone
    EXPECT_EQ(leaf.finishedAt.size(), 1u);
    EXPECT_TRUE(leaf.HasFinishCallBack());
}

}  // namespace
