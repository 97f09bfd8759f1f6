#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/DataCtrl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameLinks.h"
#include "game/MirevoCtrl.h"
#include "game/MirevoPlay.h"
#include "game/ZymPool.h"
#include "scenes/GameScene.h"
#include "services/TimerScheduler.h"
#include "tests/support/TestEngine.h"

namespace mirevo::testing {

/// Records what the board asks of the sound manager and the offline screen.
class GameCalls : public Component, public SoundLink, public OfflineScreenLink {
public:
    void PlayAudio(std::string_view clip, bool, float) override { effects.emplace_back(clip); }
    void PlayMusic(std::string_view clip, bool loop, float volume) override {
        music.emplace_back(clip);
        musicLoop = loop;
        musicVolume = volume;
    }
    void Show(int64_t elapsedSeconds) override { offlineShown.push_back(elapsedSeconds); }

    std::vector<std::string> effects;
    std::vector<std::string> music;
    bool musicLoop = false;
    float musicVolume = 0;
    std::vector<int64_t> offlineShown;
};

/// The real game scene, headless with a null renderer of 540 × 960, on a fresh store. Seed the store
/// through prefs() before Start(), as a saved game would have it.
class GameHarness {
public:
    explicit GameHarness(uint32_t seed = 1) : t_(nullptr, seed) {}

    Engine& engine() { return t_.engine(); }
    PreferenceStore& prefs() { return t_->prefs(); }
    LogCapture& log() { return t_.log(); }
    TestEngine& test() { return t_; }

    void Start() {
        Engine& e = t_.engine();
        e.AddSystem(std::make_unique<PhysicsWorld>());
        e.AddSystem(std::make_unique<TweenSystem>());
        e.AddSystem(std::make_unique<TimerScheduler>(e));
        e.AddSystem(RenderSystem::Null(e, 540, 960));
        e.LoadScene("Game", [this](Scene& scene) {
            BuildGameScene(scene);
            calls_ = &scene.CreateObject("Recorder").AddComponent<GameCalls>();
        });
        e.Frame(0);
    }
    /// Plays `seconds` in 30 fps frames, the wall clock moving along.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < frames; ++i) {
            t_->wallClock().Advance(std::chrono::duration<double>(1.0 / 30.0));
            t_->Frame(1.0 / 30.0);
        }
    }
    /// Time outside the game: only the wall clock moves.
    void Away(double seconds) { t_->wallClock().Advance(std::chrono::duration<double>(seconds)); }

    DataCtrl& store() { return DataCtrl::Instance(engine()); }
    MirevoPlay& board() { return MirevoPlay::Instance(engine()); }
    MirevoCtrl& controller() { return MirevoCtrl::Instance(engine()); }
    ZymPool& pool() { return ZymPool::Instance(engine()); }
    GameCalls& calls() { return *calls_; }

private:
    TestEngine t_;
    GameCalls* calls_ = nullptr;
};

}  // namespace mirevo::testing
