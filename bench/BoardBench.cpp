#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/MirevoPlay.h"
#include "scenes/GameScene.h"
#include "services/TimerScheduler.h"

namespace {

/// The real game scene with six employees on the board and `bugs` bugs kept in flight: every bug that
/// pays at a wall is replaced by a new one from the terminal, so each step carries its share of
/// payouts, pool traffic and floating texts.
class BusyBoard {
public:
    BusyBoard(int bugs, bool softwareRenderer) : target_(bugs) {
        dir_ = std::filesystem::temp_directory_path() / ("mirevo-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        mirevo::EngineConfig config;
        config.assetsDir = std::filesystem::path(MIREVO_SOURCE_DIR) / "assets";
        config.seed = 42;
        engine_ = std::make_unique<mirevo::Engine>(config);
        engine_->log().SetEnabled(false);
        engine_->prefs().Open(dir_ / "prefs.db");
        for (int id = 2; id <= 7; ++id) {
            engine_->prefs().SetInt("playOpen" + std::to_string(id), 1);
        }
        engine_->AddSystem(std::make_unique<mirevo::PhysicsWorld>());
        engine_->AddSystem(std::make_unique<mirevo::TweenSystem>());
        engine_->AddSystem(std::make_unique<TimerScheduler>(*engine_));
        engine_->AddSystem(softwareRenderer ? mirevo::RenderSystem::Headless(*engine_, 540, 960)
                                            : mirevo::RenderSystem::Null(*engine_, 540, 960));
        engine_->LoadScene("Game", BuildGameScene);
        engine_->Frame(0);
        engine_->Frame(0.02);  // the board is laid out
        // Long enough for the pools to reach their steady size.
        for (int i = 0; i < 300; ++i) {
            Step(0.02);
        }
    }
    ~BusyBoard() {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// Tops the board up to its bug count (replacing the bugs the last frame paid out), then plays one
    /// frame. Returns how many bugs it launched.
    size_t Step(double seconds) {
        MirevoPlay& board = MirevoPlay::Instance(*engine_);
        mirevo::Vec3 from = board.PhonePicturePosition();
        size_t launched = 0;
        for (size_t n = board.bugPlayList.size(); n < static_cast<size_t>(target_); ++n, ++launched) {
            board.CreateBug(BugType::Normal, from);
        }
        engine_->Frame(seconds);
        return launched;
    }
    mirevo::Engine& engine() { return *engine_; }
    size_t inFlight() { return MirevoPlay::Instance(*engine_).bugPlayList.size(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<mirevo::Engine> engine_;
    int target_;
};

void BM_Board_Step(benchmark::State& state) {
    BusyBoard board(static_cast<int>(state.range(0)), false);
    uint64_t allocationsBefore = mirevo::bench::AllocationCount();
    size_t payouts = 0;
    for (auto _ : state) {
        payouts += board.Step(0.02);
    }
    state.counters["inFlight"] = static_cast<double>(board.inFlight());
    state.counters["payoutsPerStep"] = static_cast<double>(payouts) / static_cast<double>(state.iterations());
    state.counters["allocsPerStep"] =
        static_cast<double>(mirevo::bench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_Board_Step)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Board_FrameWithSoftwareRendering(benchmark::State& state) {
    BusyBoard board(static_cast<int>(state.range(0)), true);
    auto* render = board.engine().GetSystem<mirevo::RenderSystem>();
    uint64_t allocationsBefore = mirevo::bench::AllocationCount();
    for (auto _ : state) {
        board.Step(1.0 / 30.0);
        render->DrawWorld();
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(mirevo::bench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["inFlight"] = static_cast<double>(board.inFlight());
    state.counters["budgetMs"] = 1000.0 / 30.0;
}
BENCHMARK(BM_Board_FrameWithSoftwareRendering)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
