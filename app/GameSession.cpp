/*
 * Builds the engine with its store opened, and then brings the game up in it. The constructor
 * leaves the engine without a renderer; the caller adds one and then calls Start, which adds the
 * remaining systems, loads the scene and runs one empty frame. After that, Frame moves the wall
 * clock and the engine together, while PassTime moves the clock alone.
 */
#include "app/GameSession.h"

#include <random>

#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/settings/Settings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScene.h"
#include "scenes/UiScene.h"
#include "services/TimerScheduler.h"

GameSession::GameSession(const AppOptions& options) {
    mirevo::EngineConfig config;
    config.assetsDir = ResolveAssetsDir(options);
    config.headless = options.headless;
    // Without --seed each run draws a fresh seed; a given seed, zero included, is used as it is.
    config.seed = options.seedGiven ? options.seed : std::random_device{}();
    engine_ = std::make_unique<mirevo::Engine>(config);
    engine_->log().SetEnabled(engine_->settings().GetBool("main", "isDebug", true));
    if (options.headless) {
        // Headless runs keep stdout for their own output and own a clock that only they move.
        engine_->log().SilenceConsole();
        engine_->wallClock().SetManual(mirevo::WallClock::TimePoint::clock::now());
    }
    engine_->prefs().Open(ResolveDataDir(options) / "prefs.db");
}

void GameSession::Start(mirevo::PointerQueue* pointers) {
    // A physics, tween or timer system that is already in the engine is kept, so none of the three
    // is added twice.
    if (engine_->GetSystem<mirevo::PhysicsWorld>() == nullptr) {
        engine_->AddSystem(std::make_unique<mirevo::PhysicsWorld>());
    }
    if (engine_->GetSystem<mirevo::TweenSystem>() == nullptr) {
        engine_->AddSystem(std::make_unique<mirevo::TweenSystem>());
    }
    if (engine_->GetSystem<TimerScheduler>() == nullptr) {
        engine_->AddSystem(std::make_unique<TimerScheduler>(*engine_));
    }
    auto events = pointers != nullptr ? std::make_unique<mirevo::EventSystem>(*engine_, *pointers)
                                      : std::make_unique<mirevo::EventSystem>(*engine_);
    engine_->AddSystem(std::move(events));
    auto ui = std::make_unique<mirevo::UiSystem>(*engine_);
    // The overlay keeps a pointer to the UI system. Moving the unique_ptr below hands over
    // ownership but not the object, so the pointer stays good.
    overlay_ = std::make_unique<UiOverlay>(*ui);
    engine_->AddSystem(std::move(ui));
    if (auto* render = engine_->GetSystem<mirevo::RenderSystem>()) {
        render->AddOverlay(*overlay_);
    }
    engine_->LoadScene("Game", [](mirevo::Scene& scene) {
        // The UI manager moves its canvas to the persistent scene when it wakes.
        BuildUiScene(scene);
        BuildGameScene(scene);
    });
    // A frame of no length starts the scene's managers, so the store is loaded from here on.
    engine_->Frame(0);
}

void GameSession::Frame(double seconds) {
    // The clock moves before the engine, so code run in this frame reads the wall time at the
    // frame's end.
    PassTime(seconds);
    engine_->Frame(seconds);
}

void GameSession::PassTime(double seconds) {
    if (engine_->wallClock().IsManual()) {
        engine_->wallClock().Advance(std::chrono::duration<double>(seconds));
    }
}
