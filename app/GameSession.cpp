#include "app/GameSession.h"

#include <random>

#include "economy/DataCtrl.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/settings/Settings.h"
#include "scenes/GameScene.h"

GameSession::GameSession(const AppOptions& options) {
    mirevo::EngineConfig config;
    config.assetsDir = ResolveAssetsDir(options);
    config.headless = options.headless;
    config.seed = options.seedGiven ? options.seed : std::random_device{}();
    engine_ = std::make_unique<mirevo::Engine>(config);
    engine_->log().SetEnabled(engine_->settings().GetBool("main", "isDebug", true));
    if (options.headless) {
        // Headless runs keep stdout for their own output and own a clock that only they move.
        engine_->log().SilenceConsole();
        engine_->wallClock().SetManual(mirevo::WallClock::TimePoint::clock::now());
    }
    engine_->prefs().Open(ResolveDataDir(options) / "prefs.db");
    engine_->LoadScene("Game", BuildGameScene);
    DataCtrl::Instance(*engine_).InitData();
}

void GameSession::Frame(double seconds) {
    if (engine_->wallClock().IsManual()) {
        engine_->wallClock().Advance(std::chrono::duration<double>(seconds));
    }
    engine_->Frame(seconds);
}
