/*
 * Drives the engine core frame by frame through TestEngine and checks what ran, and when.
 * Components and a probe system append to one shared journal, and comparing it whole catches a
 * missing, extra or misplaced call. Adding a component to an active object wakes it at once, while
 * Start, delayed calls and destruction wait for a frame. Tests that look at a later phase clear
 * the journal after their setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "services/Singleton.h"
#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using testing::TestEngine;

/// Writes every hook it receives into a shared journal.
class Journal : public Component {
public:
    Journal(std::vector<std::string>& out, std::string name) : out_(&out), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The flag is written as one of two words, so the journal shows its value as well as the call.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Prefixing the name lets several components share a journal and still be told apart, as in
    // "A.OnDisable" and "B.OnDisable".
    void Note(const char* what) { out_->push_back(name_ + "." + what); }
    std::vector<std::string>* out_;
    std::string name_;
};

class EngineCore : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: e needs t, and scene needs e. Keep
    // this order.
    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
    std::vector<std::string> log;
};

TEST_F(EngineCore, LifecycleRunsInOrderAndStartWaitsForTheFirstFrame) {
    SceneObject& obj = scene.CreateObject("A");
    obj.AddComponent<Journal>(log, "A");
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    e.Frame(0.1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    log.clear();
    // The frame spent inactive adds no Update. Switching back on gives OnEnable but neither Awake
    // nor Start, which run once in a component's life.
    obj.SetActive(false);
    e.Frame(0.1);
    obj.SetActive(true);
    e.Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(EngineCore, AnInactiveObjectWakesOnlyWhenActivated) {
    SceneObject& parent = scene.CreateObject("P");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, so even Awake is held back
    // until the parent is switched on.
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Journal>(log, "C");
    e.Frame(0.1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    e.Frame(0.1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(EngineCore, DestructionWaitsForTheEndOfTheFrameThenHandlesReadNone) {
    SceneObject& obj = scene.CreateObject("A");
    SceneObject& child = obj.CreateChild("B");
    Handle<Journal> a = &obj.AddComponent<Journal>(log, "A");
    Handle<Journal> b = &child.AddComponent<Journal>(log, "B");
    Handle<SceneObject> objHandle = &obj;
    e.Frame(0.1);
    log.clear();

    // Destroy only marks the object. The next frame removes it together with its child, and
    // neither gets an Update or LateUpdate in that frame. The parent's hooks run before the
    // child's.
    obj.Destroy();
    EXPECT_TRUE(a);  // still there until the flush point
    e.Frame(0.1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(objHandle);
    EXPECT_EQ(log, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));

    // A new object in the freed slot is not reachable through the old handle.
    scene.CreateObject("C").AddComponent<Journal>(log, "C");
    EXPECT_FALSE(a);
    EXPECT_EQ(scene.rootCount(), 1u);
}

TEST_F(EngineCore, DelayedInvocationsRunOnTheGameClockInOrder) {
    SceneObject& obj = scene.CreateObject("A");
    Journal& j = obj.AddComponent<Journal>(log, "A");
    std::vector<std::string> calls;
    j.Invoke("late", 0.5f, [&] { calls.push_back("late"); });
    j.Invoke("first", 0.2f, [&] { calls.push_back("first"); });
    j.Invoke("second", 0.2f, [&] { calls.push_back("second"); });
    // Due before all the others, so it would come first in the list if cancelling by name had no
    // effect.
    j.Invoke("cancelled", 0.1f, [&] { calls.push_back("cancelled"); });
    j.CancelInvoke("cancelled");
    EXPECT_TRUE(j.IsInvoking("late"));
    EXPECT_FALSE(j.IsInvoking("cancelled"));

    // Three frames bring the clock to about 0.3, past both 0.2 calls, which run in the order they
    // were scheduled. The 0.5 call needs the two further frames.
    for (int i = 0; i < 3; ++i) {
        e.Frame(0.1);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    for (int i = 0; i < 2; ++i) {
        e.Frame(0.1);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_FALSE(j.IsInvoking("late"));
}

TEST_F(EngineCore, ARepeatingTickReschedulesItselfOncePerDueTime) {
    SceneObject& obj = scene.CreateObject("A");
    Journal& j = obj.AddComponent<Journal>(log, "A");
    int ticks = 0;
    std::function<void()> tick = [&] {
        ++ticks;
        j.Invoke("Tick", 1.0f, tick);
    };
    // This direct call counts as the first tick, at time 0. The calls due at 1, 2, … 10 seconds
    // add ten more, hence 11. A step of 0.25 has an exact binary form, so rounding cannot push a
    // due time into the next frame.
    tick();
    t.Run(10.0, 0.25);  // frames that add up exactly
    EXPECT_EQ(ticks, 11);
}

TEST_F(EngineCore, InvocationsSurviveDeactivationButNotDestruction) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    Journal& ja = a.AddComponent<Journal>(log, "A");
    Journal& jb = b.AddComponent<Journal>(log, "B");
    int ranA = 0;
    int ranB = 0;
    ja.Invoke("x", 0.2f, [&] { ++ranA; });
    jb.Invoke("x", 0.2f, [&] { ++ranB; });
    // Deactivating leaves the pending call on the clock, so A's still runs; destroying B takes its
    // call with it.
    a.SetActive(false);
    b.Destroy();
    t.Run(0.5, 0.1);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
}

/// Records which frame stage ran, so the order of a frame can be checked.
class StageProbe : public EngineSystem {
public:
    explicit StageProbe(std::vector<std::string>& out) : out_(&out) {}
    void OnPlatformEvents(Engine&) override { out_->push_back("platform"); }
    void OnPointerEvents(Engine&) override { out_->push_back("pointer"); }
    void OnFixedStep(Engine&, float) override { out_->push_back("fixed"); }
    void OnTweens(Engine&, float) override { out_->push_back("tweens"); }
    void OnEndOfFrame(Engine&) override { out_->push_back("endOfFrame"); }
    void OnRender(Engine&) override { out_->push_back("render"); }

private:
    std::vector<std::string>* out_;
};

TEST_F(EngineCore, AFrameRunsItsStagesInTheDocumentedOrder) {
    e.AddSystem(std::make_unique<StageProbe>(log));
    Journal& j = scene.CreateObject("A").AddComponent<Journal>(log, "A");
    // A zero delay makes the call due in the very next frame, which shows where delayed calls
    // fall: after Update and before the fixed steps.
    j.Invoke("due", 0.0f, [&] { log.push_back("invoke"); });
    // Drops the Awake and OnEnable entries from the setup, leaving only what the frame itself
    // writes.
    log.clear();
    e.Frame(0.045);  // two fixed steps of 0.02
    EXPECT_EQ(log, (std::vector<std::string>{"platform", "pointer", "A.Start", "A.Update", "invoke", "fixed",
                                             "fixed", "tweens", "A.LateUpdate", "endOfFrame", "render"}));
    EXPECT_EQ(e.fixedStepCount(), 2u);
}

TEST_F(EngineCore, FixedStepsFollowGameTimeAndLongStallsAreClamped) {
    // A frame of 1/30 s is worth 1.67 fixed steps of 0.02. Reaching 50 steps in one second shows
    // that the remainder carries over; dropping it each frame would give 30.
    t.Run(1.0, 1.0 / 30.0);
    EXPECT_EQ(e.fixedStepCount(), 50u);
    EXPECT_NEAR(e.clock().time(), 1.0f, 1e-4f);
    // A single 10 s frame moves the clock by only a third of a second.
    e.Frame(10.0);
    EXPECT_NEAR(e.clock().time(), 1.0f + 1.0f / 3.0f, 1e-4f);
}

TEST_F(EngineCore, PauseStopsTheClockAndCommitsTheStore) {
    scene.CreateObject("A").AddComponent<Journal>(log, "A");
    e.Frame(0.1);
    e.prefs().SetInt("k", 5);
    e.SetPaused(true);
    // Pausing must write the store out, since a paused app may not get another chance to save.
    EXPECT_FALSE(e.prefs().HasPendingChanges());
    float before = e.clock().time();
    e.Frame(0.1);
    EXPECT_EQ(e.clock().time(), before);
    e.SetPaused(false);
    e.SetFocus(false);
    e.Quit();
    // Skips the five entries of the first frame: Awake, OnEnable, Start, Update and LateUpdate. No
    // Update appears among the rest, so the paused frame ran none.
    std::vector<std::string> hooks(log.begin() + 5, log.end());
    EXPECT_EQ(hooks, (std::vector<std::string>{"A.Pause", "A.Resume", "A.Blur", "A.Quit"}));
    EXPECT_TRUE(e.quitRequested());
}

TEST_F(EngineCore, LoadingASceneDestroysTheOldOneButKeepsPersistentObjects) {
    SceneObject& keep = scene.CreateObject("Keep");
    keep.AddComponent<Journal>(log, "Keep");
    e.DontDestroyOnLoad(keep);
    // Held through a handle because the object is gone once the scene is replaced, and a plain
    // reference would then dangle.
    Handle<SceneObject> gone = &scene.CreateObject("Gone");
    gone->AddComponent<Journal>(log, "Gone");
    log.clear();
    // Takes effect within the call: the old objects are already destroyed on return, with no frame
    // in between. The kept object gets no hooks from the move.
    e.LoadScene("Next", [](Scene& s) { s.CreateObject("Fresh"); });
    EXPECT_FALSE(gone);
    EXPECT_EQ(log, (std::vector<std::string>{"Gone.OnDisable", "Gone.OnDestroy"}));
    ASSERT_NE(e.activeScene(), nullptr);
    EXPECT_EQ(e.activeScene()->name(), "Next");
    EXPECT_NE(e.activeScene()->Find("Fresh"), nullptr);
    EXPECT_NE(e.persistentScene().Find("Keep"), nullptr);
}

TEST_F(EngineCore, ReparentingKeepsTheWorldPlacement) {
    SceneObject& parent = scene.CreateObject("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    SceneObject& obj = scene.CreateObject("O");
    obj.SetLocalPosition({4, 6, 0});
    obj.SetParent(&parent);
    // The local position is worked out from the world one: (4 - 10) / 2 = -3 and (6 - 0) / 2 = 3.
    // The world scale stays 1 under a parent scaled by 2.
    EXPECT_EQ(obj.localPosition(), (Vec3{-3, 3, 0}));
    EXPECT_EQ(obj.position(), (Vec3{4, 6, 0}));
    EXPECT_EQ(obj.lossyScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(scene.Find("P/O"), &obj);
    // Passing false keeps the local values instead, so without a parent (-3, 3, 0) becomes the
    // world position.
    obj.SetParent(nullptr, false);
    EXPECT_EQ(obj.position(), (Vec3{-3, 3, 0}));
}

class Manager : public Singleton<Manager> {
public:
    // Supplies the last word of the object name "Singleton of Manager" when Instance has to create
    // one.
    static constexpr const char* kTypeName = "Manager";
    int value = 0;
};

TEST_F(EngineCore, SingletonFindsTheSceneOneOrMakesItsOwnAndIsPerEngine) {
    Manager& placed = scene.CreateObject("Placed").AddComponent<Manager>();
    placed.value = 7;
    EXPECT_EQ(&Manager::Instance(e), &placed);

    TestEngine other;
    other->CreateScene("Other");
    // The other engine has no Manager, so Instance makes one there instead of returning the placed
    // one, and the next call returns that same object.
    Manager& made = Manager::Instance(other.engine());
    EXPECT_EQ(made.value, 0);
    EXPECT_EQ(made.gameObject().name(), "Singleton of Manager");
    EXPECT_EQ(&Manager::Instance(other.engine()), &made);

    Manager& written = scene.CreateObject("Written").AddComponent<Manager>();
    Manager::SetInstance(e, &written);
    // Setting null does not undo the earlier choice: Instance still returns Written, although
    // Placed was created first.
    Manager::SetInstance(e, nullptr);
    EXPECT_EQ(&Manager::Instance(e), &written);
}

TEST_F(EngineCore, TemplatesBuildInactiveCopies) {
    ObjectTemplate tpl("Row", [&](SceneObject& root) {
        root.AddComponent<Journal>(log, "Row");
        root.CreateChild("Label");
    });
    // The builder runs on a root that is still inactive, so Awake waits and the caller can fill in
    // the copy before switching it on.
    SceneObject& copy = tpl.Instantiate(scene);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(log.empty());
    EXPECT_NE(copy.Find("Label"), nullptr);
    copy.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Row.Awake", "Row.OnEnable"}));
}

}  // namespace
}  // namespace mirevo
