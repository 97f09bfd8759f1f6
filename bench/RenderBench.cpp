/*
 * Times drawing a crowded board with the software renderer. Board sets up a headless engine, a
 * camera and a scene of sprites and texts, and runs one engine frame before any drawing; nothing
 * here moves the objects afterwards, so Draw renders the same picture over and over. The first
 * benchmark measures Draw with different numbers of bugs and texts, the second measures engine
 * frames instead.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace mirevo {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The board's picture, or a flat stand-in of the art's size when the art is not there.
const Sprite* Art(Engine& engine, const std::string& path, int size, Uint32 argb) {
    SpriteLibrary& sprites = Sprites(engine);
    if (const Sprite* sprite = sprites.Get(path)) {
        return sprite;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, argb);
    return sprites.Add(path, pixels);
}

/// A board in full play: the background, the terminal, six employees, `bugs` bugs in flight and
/// `texts` gold texts at every stage of shrinking away.
struct Board {
    explicit Board(int bugs, int texts) {
        EngineConfig config;
        config.assetsDir = std::string(MIREVO_SOURCE_DIR) + "/assets";
        config.seed = 7;
        engine = std::make_unique<Engine>(config);
        engine->log().SilenceConsole();
        auto system = RenderSystem::Headless(*engine, kWidth, kHeight);
        // The raw pointer is taken before ownership moves to the engine, because `system` is empty
        // after the move.
        render = system.get();
        engine->AddSystem(std::move(system));
        Scene& scene = engine->CreateScene("Game");
        SceneObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.SetLocalPosition({0, 0, -10});
        eye.AddComponent<Camera>();

        Random& random = engine->random();
        auto place = [&](const Sprite* sprite, Vec3 at, float scale, int order) {
            SceneObject& obj = scene.CreateObject("Body");
            obj.SetLocalPosition(at);
            obj.SetLocalScale({scale, scale, 1});
            auto& r = obj.AddComponent<SpriteRenderer>();
            r.sprite = sprite;
            r.sortingOrder = order;
        };
        // Whole hundredths are divided by 100, so positions stay within ±2.7 by ±4.4: a draw of
        // 135 gives 1.35.
        auto anywhere = [&] {
            return Vec3{static_cast<float>(random.Range(-270, 270)) / 100,
                        static_cast<float>(random.Range(-440, 440)) / 100, 0};
        };
        place(Art(*engine, "Art/Board/board_background", 1024, 0xFF1D2333), {0, 0, 0}, 0.53f, -10);
        place(Art(*engine, "Art/Board/phone_5", 256, 0xFF6A5ACD), {0, 0, 0}, 0.4f, 0);
        const char* employees[] = {"programmer", "qa", "mastermind", "art", "operator", "boss"};
        for (const char* kind : employees) {
            place(Art(*engine, std::string("Art/Board/employee_") + kind, 256, 0xFFE0A040), anywhere(), 0.25f,
                  2);
        }
        const char* kinds[] = {"normal", "runtime", "test", "colorsblack", "acute", "direction", "boss"};
        for (int i = 0; i < bugs; ++i) {
            place(Art(*engine, std::string("Art/Board/bug_") + kinds[i % 7], 128, 0xFF40C060), anywhere(),
                  0.2f, 1);
        }
        const char* values[] = {"+1.5K", "+23.4M", "+980", "+7.02B", "+12.5aa"};
        for (int i = 0; i < texts; ++i) {
            SceneObject& obj = scene.CreateObject("FlyText");
            obj.SetLocalPosition(anywhere());
            // Scales run from 1.0 down to 0.1 in ten steps and never reach zero; 200 texts give
            // twenty of each. Text 13 gets scale 0.7, the value "+7.02B" (13 % 5 = 3) and anchor 4
            // (13 % 9).
            float shrink = 1.0f - static_cast<float>(i % 10) / 10;
            obj.SetLocalScale({shrink, shrink, 1});
            auto& text = obj.AddComponent<TextMesh>();
            text.text = values[i % 5];
            text.anchor = static_cast<TextAnchor>(i % 9);
            text.color = Color::FromHex(0xFFC83D);
        }
        engine->Frame(0.02);
    }

    // SDL can queue draw calls and run them later. The flush makes the renderer carry them out
    // now, so their cost falls inside the timed iteration.
    void Draw() {
        render->DrawWorld();
        SDL_RenderFlush(render->device()->renderer());
    }

    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
};

void BM_Render_SoftwareFrame(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 3; ++i) {  // warm: glyphs rasterised, textures uploaded, scaled copies made
        board.Draw();
    }
    // Taken after the warm frames and compared after the loop, so the counter shows what a settled
    // frame allocates.
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        board.Draw();
    }
    // Figures of the last frame drawn; the scene does not change between frames, so one stands for
    // the others.
    const auto& stats = board.render->lastStats();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["sprites"] = stats.sprites;
    state.counters["glyphs"] = stats.glyphs;
    state.counters["draw_calls"] = stats.drawCalls;
}
// Arguments are bugs, then texts. The first two rows differ in texts alone, so their gap shows the
// cost of 200 texts; the first and third differ by 9000 bugs.
BENCHMARK(BM_Render_SoftwareFrame)
    ->Args({10000, 200})
    ->Args({10000, 0})
    ->Args({1000, 200})
    ->Unit(benchmark::kMillisecond);

// Runs whole engine frames on a full board and does not call Draw, so this loop itself asks for no
// DrawWorld and no flush.
void BM_Render_HeadlessFrameWithoutCapture(benchmark::State& state) {
    Board board(10000, 200);
    for (auto _ : state) {
        board.engine->Frame(1.0 / 60);
    }
}
BENCHMARK(BM_Render_HeadlessFrameWithoutCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mirevo
