#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeSlot.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"

namespace mirevo {

class PreferenceStore;
class Resources;
class Settings;

struct EngineConfig {
    /// Where tables, settings, art and sounds are read from.
    std::filesystem::path assetsDir = "assets";
    /// No window: the driver sets the frame delta and the wall clock.
    bool headless = true;
    uint32_t seed = 0;
};

/// One running game: its scenes, clocks, services and the frame loop. Everything that would be global
/// in a phone engine (singleton slots, the preference store, the random source) lives in here, so each
/// test can build a fresh one.
class Engine {
public:
    explicit Engine(EngineConfig config, std::unique_ptr<Platform> platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }

    // Scenes. The persistent scene holds the objects that survive scene changes.
    Scene& CreateScene(std::string name);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene& persistentScene() const { return *persistent_; }
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(SceneObject& root);
    /// Destroys every non-persistent scene and makes a new active one, built by `build`. Inside a frame
    /// the switch waits for the frame's flush point.
    void LoadScene(std::string name, std::function<void(Scene&)> build);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    /// The first component of type T in the loaded scenes, active objects only (persistent scene last).
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& s : scenes_) {
            if (auto* t = s->FindComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    /// The first live component (active or not) that is a T, for a type or interface the caller asks
    /// for often: each call only looks at components added since the last one, so a miss costs nothing
    /// once the scene has settled.
    template <class T>
    T* FindCached() {
        size_t slot = TypeSlot<T>();
        if (slot >= findCache_.size()) {
            findCache_.resize(slot + 1);
        }
        FindEntry& entry = findCache_[slot];
        if (entry.epoch != liveEpoch_) {
            entry = FindEntry{liveEpoch_, 0, HandleId{}, nullptr};
        }
        if (entry.found != nullptr && handles_.Resolve(entry.id) != nullptr) {
            return static_cast<T*>(entry.found);
        }
        for (size_t i = entry.scanned; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (T* t = c != nullptr ? dynamic_cast<T*>(c) : nullptr) {
                entry.id = c->Id();
                entry.found = t;
                entry.scanned = i + 1;
                return t;
            }
        }
        entry.scanned = live_.size();
        return nullptr;
    }

    /// The engine's slot for one singleton type (a TypeSlot): filled once, never emptied.
    HandleId& SingletonSlot(size_t typeSlot) {
        if (typeSlot >= singletons_.size()) {
            singletons_.resize(typeSlot + 1);
        }
        return singletons_[typeSlot];
    }

    /// One frame of `deltaSeconds`, in this order: platform events, pointer events, Start of new
    /// components then Update, due delayed invocations, fixed physics steps (collision callbacks after
    /// each), tweens, LateUpdate, end-of-frame work, deferred destruction and scene switches, rendering,
    /// and the preference store's commit. While paused only platform events run.
    void Frame(double deltaSeconds);
    uint64_t fixedStepCount() const { return fixedSteps_; }

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Application notifications, as the platform reports them. Pause and quit commit the store at once.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    void Quit();
    bool paused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Clock& clock() { return clock_; }
    WallClock& wallClock() { return wallClock_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    PreferenceStore& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    Settings& settings() { return *settings_; }
    Platform& platform() { return *platform_; }
    HandleRegistry& handles() { return handles_; }

private:
    friend class SceneObject;
    friend class Component;

    void RegisterComponent(Component& c);
    void ComponentDestroyed(Component& c);
    void Broadcast(const std::function<void(Component&)>& call);
    void RunStarts();
    void Flush();
    void ApplySceneLoad();
    void DestroyScene(Scene& scene);

    EngineConfig config_;
    Log log_;
    HandleRegistry handles_;
    Clock clock_;
    WallClock wallClock_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Platform> platform_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* activeScene_ = nullptr;
    struct PendingLoad {
        std::string name;
        std::function<void(Scene&)> build;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;

    std::vector<Component*> live_;  // creation order; null where destroyed until the next flush
    bool liveHasHoles_ = false;
    std::vector<HandleId> startQueue_;  // by handle: a queued component may be destroyed first
    std::vector<SceneObject*> destroyQueue_;
    uint64_t liveEpoch_ = 0;  // moves when a component dies, so cached finds start over
    struct FindEntry {
        uint64_t epoch = UINT64_MAX;
        size_t scanned = 0;
        HandleId id;
        void* found = nullptr;  // the component seen as the type asked for
    };
    std::vector<FindEntry> findCache_;  // by TypeSlot
    std::vector<HandleId> singletons_;  // by TypeSlot
    std::vector<Component*> updaters_;  // creation order; null where destroyed until the next flush
    std::vector<Component*> lateUpdaters_;

    double fixedAccumulator_ = 0;
    uint64_t fixedSteps_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace mirevo
