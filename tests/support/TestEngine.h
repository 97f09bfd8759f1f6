#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mirevo::testing {

/// The shipped assets folder of the source tree.
inline std::filesystem::path AssetsDir() {
    return std::filesystem::path(MIREVO_SOURCE_DIR) / "assets";
}

/// A fresh headless engine for one test: the shipped assets, a store in its own temporary folder, the
/// log captured (and kept off the console), a fixed seed and a manual wall clock.
class TestEngine {
public:
    explicit TestEngine(std::unique_ptr<Platform> platform = nullptr, uint32_t seed = 1) {
        EngineConfig config;
        config.assetsDir = AssetsDir();
        config.headless = true;
        config.seed = seed;
        engine_ = std::make_unique<Engine>(config, std::move(platform));
        engine_->log().SilenceConsole();
        log_ = LogCapture::AttachTo(engine_->log());
        engine_->wallClock().SetManual(WallClock::FromLocal({2026, 6, 1, 12, 0, 0}));
        engine_->prefs().Open(storeFile());
    }

    Engine& engine() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    LogCapture& log() { return *log_; }
    std::filesystem::path storeFile() const { return dir_.path() / "prefs.db"; }
    const TempDir& dir() const { return dir_; }

    /// Runs frames of `frameSeconds` until `seconds` of game time have passed.
    void Run(double seconds, double frameSeconds = 1.0 / 30.0) {
        int frames = static_cast<int>(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine_->Frame(frameSeconds);
        }
    }

    /// Closes this engine and opens a new one on the same store, as a restart of the game does.
    void Restart() {
        EngineConfig config = engine_->config();
        engine_.reset();
        engine_ = std::make_unique<Engine>(config);
        engine_->log().SilenceConsole();
        log_ = LogCapture::AttachTo(engine_->log());
        engine_->wallClock().SetManual(WallClock::FromLocal({2026, 6, 1, 12, 0, 0}));
        engine_->prefs().Open(storeFile());
    }

private:
    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<LogCapture> log_;
};

}  // namespace mirevo::testing
