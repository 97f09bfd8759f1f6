/*
 * Exercises the event manager through the handlers it calls: delivery order, sender and arguments,
 * removal, handler equality, destroyed targets and changes made during a push. The fixture holds
 * one engine, one scene and one journal, and the listeners it makes append to that journal, so
 * comparing it checks both who was called and in which order. A test registers handlers, pushes by
 * event name and compares what was written. Two other components only count their calls, because
 * they register themselves or alter the chain from inside a handler.
 */
#include "services/TavoEvent.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using TavoEvent::Event;
using TavoEvent::EventHandler;
using TavoEvent::EventManager;
using testing::TestEngine;

/// Writes the calls it receives into a shared journal.
class Listener : public Component {
public:
    Listener(std::vector<std::string>& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}

    void OnEvent(const std::any& sender, const Event& e) {
        // Sender and arguments are copied so that a test can read them after the push has
        // returned. Each call overwrites them, so a later push without either leaves both empty.
        lastSender = sender;
        lastArgs = e.eventArgs.args;
        journal_->push_back(name_ + ":" + e.type);
    }
    void OnOther(const std::any&, const Event& e) { journal_->push_back(name_ + ".other:" + e.type); }

    std::any lastSender;
    std::vector<std::any> lastArgs;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

/// Listens only while enabled, as the language buttons do.
class LanguageListener : public Component {
public:
    // Both callbacks build a fresh handler from the same object and method. Removal therefore
    // works by equality, and the pair given here must match the one in OnDisable exactly.
    void OnEnable() override {
        Events().Register("language_change", {this, &LanguageListener::OnLanguageChange});
    }
    void OnDisable() override {
        Events().UnRegister("language_change", {this, &LanguageListener::OnLanguageChange});
    }
    void OnLanguageChange(const std::any&, const Event&) { ++calls; }
    int calls = 0;

private:
    EventManager& Events() { return EventManager::Instance(engine()); }
};

// Leaves no trace in the journal, so only the chain's size can show whether it is still
// registered.
void FreeHandler(const std::any&, const Event&) {}

/// A callable object that compares by the journal it writes to.
struct Recorder {
    std::vector<std::string>* journal;
    void operator()(const std::any&, const Event& e) const { journal->push_back("recorder:" + e.type); }
    // Compares the journal pointer, not the journal's contents: two recorders are equal when they
    // write to the same vector.
    bool operator==(const Recorder&) const = default;
};

class EventManagerTest : public ::testing::Test {
protected:
    Listener& MakeListener(const std::string& name) {
        return scene.CreateObject(name).AddComponent<Listener>(journal, name);
    }
    // Empties the journal first, so the returned copy holds only what this one push caused.
    std::vector<std::string> Push(std::string_view type) {
        journal.clear();
        events.PushEvent(type);
        return journal;
    }

    // The references below are initialised from this engine in declaration order, so it has to
    // stay the first member.
    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
    EventManager& events = EventManager::Instance(e);
    std::vector<std::string> journal;
};

TEST_F(EventManagerTest, PushCallsTheChainAtOnceInRegistrationOrderWithSenderAndArguments) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    // B registers before A although A was created first, so the expected order can only come from
    // registration.
    events.Register("language_change", {&b, &Listener::OnEvent});
    events.Register("language_change", {&a, &Listener::OnEvent});
    events.Register("HYKB_LogicFinish", {&a, &Listener::OnEvent});

    // The text is wrapped in std::string because any_cast needs the exact stored type; a bare
    // literal would be held as a const char pointer and the casts below would throw.
    events.PushEvent("language_change", std::string("sender"), {7, std::string("zh")});

    EXPECT_EQ(journal, (std::vector<std::string>{"B:language_change", "A:language_change"}));
    EXPECT_EQ(std::any_cast<std::string>(a.lastSender), "sender");
    ASSERT_EQ(a.lastArgs.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(a.lastArgs[0]), 7);
    EXPECT_EQ(std::any_cast<std::string>(a.lastArgs[1]), "zh");
    EXPECT_EQ(Push("HYKB_LogicFinish"), std::vector<std::string>{"A:HYKB_LogicFinish"});
    EXPECT_FALSE(a.lastSender.has_value());
    EXPECT_TRUE(a.lastArgs.empty());
    EXPECT_TRUE(Push("nobody_listens").empty());
    EXPECT_EQ(events.gameObject().name(), "Singleton of TavoEvent::EventManager");
}

TEST_F(EventManagerTest, UnRegisterRemovesTheLastOccurrenceOfTheSameTargetAndOperation) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    // The chain is A, B, A, A.other. Removing the last equal entry leaves A, B, A.other; removing
    // the first would have left B, A, A.other, so the journal tells the two apart.
    events.Register("x", {&a, &Listener::OnEvent});
    events.Register("x", {&b, &Listener::OnEvent});
    events.Register("x", {&a, &Listener::OnEvent});
    events.Register("x", {&a, &Listener::OnOther});

    events.UnRegister("x", {&a, &Listener::OnEvent});
    EXPECT_EQ(Push("x"), (std::vector<std::string>{"A:x", "B:x", "A.other:x"}));
    events.UnRegister("x", {&a, &Listener::OnEvent});
    EXPECT_EQ(Push("x"), (std::vector<std::string>{"B:x", "A.other:x"}));
    events.UnRegister("x", {&a, &Listener::OnEvent});  // none left: nothing changes
    events.UnRegister("y", {&b, &Listener::OnEvent});  // no entry: ignored, none made
    EXPECT_EQ(Push("x"), (std::vector<std::string>{"B:x", "A.other:x"}));
    EXPECT_FALSE(events.handlers().contains("y"));
}

TEST_F(EventManagerTest, HandlersAreEqualForTheSameTargetAndOperationOnly) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    std::vector<std::string> other;
    EXPECT_EQ(EventHandler(&a, &Listener::OnEvent), EventHandler(&a, &Listener::OnEvent));
    EXPECT_NE(EventHandler(&a, &Listener::OnEvent), EventHandler(&b, &Listener::OnEvent));
    EXPECT_NE(EventHandler(&a, &Listener::OnEvent), EventHandler(&a, &Listener::OnOther));
    EXPECT_EQ(EventHandler(&FreeHandler), EventHandler(&FreeHandler));
    EXPECT_NE(EventHandler(&FreeHandler), EventHandler(&a, &Listener::OnEvent));
    EXPECT_EQ(EventHandler(Recorder{&journal}), EventHandler(Recorder{&journal}));
    EXPECT_NE(EventHandler(Recorder{&journal}), EventHandler(Recorder{&other}));

    events.Register("x", &FreeHandler);
    events.Register("x", Recorder{&journal});
    EXPECT_EQ(Push("x"), std::vector<std::string>{"recorder:x"});
    // This recorder writes to another vector, so it equals no registered handler and removes
    // nothing. The next call takes out the free function, which leaves one handler.
    events.UnRegister("x", Recorder{&other});
    events.UnRegister("x", &FreeHandler);
    EXPECT_EQ(Push("x"), std::vector<std::string>{"recorder:x"});
    EXPECT_EQ(events.handlers().at("x").size(), 1u);
}

TEST_F(EventManagerTest, AnEmptiedChainKeepsItsEntryAndItsEventsAreDropped) {
    Listener& a = MakeListener("A");
    events.Register("language_change", {&a, &Listener::OnEvent});
    events.UnRegister("language_change", {&a, &Listener::OnEvent});

    EXPECT_TRUE(Push("language_change").empty());
    ASSERT_TRUE(events.handlers().contains("language_change"));
    EXPECT_TRUE(events.handlers().at("language_change").empty());
}

TEST_F(EventManagerTest, ListenersThatFollowTheirEnabledStateHearOnlyWhileEnabled) {
    SceneObject& button = scene.CreateObject("ChineseBtn");
    auto& listener = button.AddComponent<LanguageListener>();
    // The first push is heard, the second falls in the disabled phase and the third is heard
    // again, which makes two calls. The chain size of one shows that enabling again left no second
    // registration behind.
    events.PushEvent("language_change");
    button.SetActive(false);
    events.PushEvent("language_change");
    button.SetActive(true);
    events.PushEvent("language_change");

    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(events.handlers().at("language_change").size(), 1u);
}

TEST_F(EventManagerTest, AHandlerOfADestroyedComponentDoesNothing) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    events.Register("x", {&a, &Listener::OnEvent});
    events.Register("x", {&b, &Listener::OnEvent});
    // The handler is not unregistered, so the push below still meets a chain with an entry for the
    // destroyed listener.
    a.gameObject().Destroy();
    e.Frame(0.1);

    EXPECT_EQ(Push("x"), std::vector<std::string>{"B:x"});
}

/// Changes the registrations from inside a push.
class Rewirer : public Component {
public:
    void Swap(const std::any&, const Event&) {
        ++swaps;
        EventManager& events = EventManager::Instance(engine());
        // Runs while the chain for "x" is being called: it takes its own entry out and appends
        // another at the end.
        events.UnRegister("x", {this, &Rewirer::Swap});
        events.Register("x", {this, &Rewirer::Late});
    }
    void Late(const std::any&, const Event&) { ++lates; }
    void Clear(const std::any&, const Event&) { EventManager::Instance(engine()).Release(); }
    int swaps = 0;
    int lates = 0;
};

TEST_F(EventManagerTest, ChangesMadeDuringAPushTakeEffectFromTheNextPush) {
    Listener& a = MakeListener("A");
    auto& rewirer = scene.CreateObject("R").AddComponent<Rewirer>();
    events.Register("x", {&rewirer, &Rewirer::Swap});
    events.Register("x", {&a, &Listener::OnEvent});

    // Late is appended during this push but not called by it. The second push finds the chain A,
    // Late, so Late counts once and Swap stays at one.
    EXPECT_EQ(Push("x"), std::vector<std::string>{"A:x"});
    EXPECT_EQ(std::tuple(rewirer.swaps, rewirer.lates), std::tuple(1, 0));
    EXPECT_EQ(Push("x"), std::vector<std::string>{"A:x"});
    EXPECT_EQ(std::tuple(rewirer.swaps, rewirer.lates), std::tuple(1, 1));

    // The chain is now A, Late, Clear, A.other. Clear drops every registration midway, yet A.other
    // still runs in the same push; only the following push finds nothing to call.
    events.Register("x", {&rewirer, &Rewirer::Clear});
    events.Register("x", {&a, &Listener::OnOther});
    EXPECT_EQ(Push("x"), (std::vector<std::string>{"A:x", "A.other:x"}));
    EXPECT_TRUE(events.handlers().empty());
    EXPECT_TRUE(Push("x").empty());
}

TEST_F(EventManagerTest, ReleaseRemovesEveryRegistration) {
    Listener& a = MakeListener("A");
    EXPECT_TRUE(events.Init());
    // Two event names are used, so clearing just one chain would not be enough to pass.
    events.Register("x", {&a, &Listener::OnEvent});
    events.Register("y", {&a, &Listener::OnEvent});
    events.Release();

    EXPECT_TRUE(events.handlers().empty());
    EXPECT_TRUE(Push("x").empty());
    EXPECT_TRUE(Push("y").empty());
}

}  // namespace
}  // namespace mirevo
