#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/MirroredBox2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/MirevoPlay.h"
#include "game/PhysicsLayers.h"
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

/// The board's fixed step. Up to 10,000 bugs it also steps a bare Box2D world holding copies of the
/// same bodies (MirroredBox2D) and reports how many times faster the board is; 50,000 would take
/// Box2D seconds a step (BM_Physics_BareBox2D shows it).
void BM_Board_Step(benchmark::State& state) {
    const int bugs = static_cast<int>(state.range(0));
    BusyBoard board(bugs, false);
    uint64_t allocationsBefore = mirevo::bench::AllocationCount();
    size_t payouts = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        payouts += board.Step(0.02);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    auto steps = static_cast<double>(state.iterations());
    double boardMs = steps > 0 ? seconds * 1e3 / steps : 0;
    state.counters["inFlight"] = static_cast<double>(board.inFlight());
    state.counters["payoutsPerStep"] = static_cast<double>(payouts) / steps;
    state.counters["allocsPerStep"] =
        static_cast<double>(mirevo::bench::AllocationCount() - allocationsBefore) / steps;
    state.counters["boardMs"] = boardMs;
    if (bugs >= 50000) {
        state.counters["goalMs"] = 2;
    }
    if (bugs <= 10000 && boardMs > 0) {
        MirevoPlay& play = MirevoPlay::Instance(board.engine());
        mirevo::Vec3 from = play.PhonePicturePosition();
        MirroredBox2D bare(*board.engine().activeScene(), {from.x, from.y}, PhysicsLayers::kBug,
                           PhysicsLayers::kWall);
        double bareMs = bare.MillisecondsPerStep(20, bugs <= 1000 ? 200 : 20, 0.02f);
        state.counters["bareBox2dBodies"] = static_cast<double>(bare.dynamicBodies());
        state.counters["bareBox2dMs"] = bareMs;
        state.counters["x_faster_than_box2d"] = bareMs / boardMs;
        if (bugs == 10000) {
            state.counters["goalX"] = 100;
        }
    }
}
BENCHMARK(BM_Board_Step)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Board_FrameWithSoftwareRendering(benchmark::State& state) {
    BusyBoard board(static_cast<int>(state.range(0)), true);
    auto* render = board.engine().GetSystem<mirevo::RenderSystem>();
    // Drawn frames first: each pooled text lays itself out the first time it is drawn, and the pool
    // (oldest first) grew well past what a frame reuses when the first launch of all the bugs paid out
    // at once. Five seconds of frames take every pooled text round once.
    for (int frame = 0; frame < 150; ++frame) {
        board.Step(1.0 / 30.0);
        render->DrawWorld();
    }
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
