/*
 * Measures what a crowded UI screen costs per frame, once drawn in software and once for layout
 * alone. Both benchmarks build the same UiScreen, whose constructor sets up the engine, the
 * offscreen device and the object tree and then runs one engine frame. Each pass then calls
 * Animate to move the list and the tips before Draw or Layout handles the changed tree. A few
 * untimed passes come first, and the allocation counter is read after them, so set-up stays out of
 * the reported allocations per frame.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWorld.h"

namespace mirevo {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kTips = 50;
constexpr int kRows = 100;

/// The game's picture, or a flat stand-in of its size when the art is not there.
const Sprite* Art(Engine& engine, const std::string& path, int w, int h, Uint32 argb) {
    SpriteLibrary& sprites = Sprites(engine);
    if (const Sprite* sprite = sprites.Get(path)) {
        return sprite;
    }
    // SDL_FillRect takes a pixel value in the surface's own format. With ARGB8888 the 0xAARRGGBB
    // constant can be passed as it stands; another format would need the colour mapped first.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, argb);
    return sprites.Add(path, pixels);
}

// Size is a delta on the span between the anchors. Equal anchors make it the whole size, as for
// the 150 × 150 icon; anchors from 0 to 1 make it a difference, hence the negative values: -80 on
// a width of 1080 leaves 1000.
RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// One border serves all four sides. The 160 wide row picture with a border of 24 keeps its corners
// and leaves 112 in the middle to stretch across the row.
Image& Sliced(SceneObject& object, const Sprite* sprite, float border) {
    auto& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    image.border = {border, border, border, border};
    return image;
}

Text& Label(SceneObject& object, std::string text, float size, TextAnchor alignment) {
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.raycastTarget = false;
    return label;
}

/// A 1080 × 1920 screen of the game's UI at its busiest: a list of 100 upgrade rows in a scroll view and
/// 50 floating tips over it, drawn by software into a surface of the reference size.
struct UiScreen {
    UiScreen() {
        EngineConfig config;
        config.assetsDir = std::string(MIREVO_SOURCE_DIR) + "/assets";
        engine = std::make_unique<Engine>(config);
        engine->log().SilenceConsole();
        RenderWorld::Of(*engine).SetOutputSize(kWidth, kHeight);
        device = RenderDevice::Offscreen(kWidth, kHeight, engine->log());
        auto system = std::make_unique<UiSystem>(*engine);
        // Taken before the move below, which leaves the local pointer null; the engine owns the
        // system from then on.
        ui = system.get();
        engine->AddSystem(std::move(system));

        Engine& e = *engine;
        const Sprite* rowArt = Art(e, "Art/Ui/row_bg", 160, 160, 0xFF2A3350);
        const Sprite* buttonArt = Art(e, "Art/Ui/btn_green", 192, 120, 0xFF3CB371);
        const Sprite* tipArt = Art(e, "Art/Ui/tip_bg", 160, 96, 0xCC000000);
        const Sprite* iconArt = Art(e, "Art/Ui/icon_gold", 96, 96, 0xFFFFC83D);

        Scene& scene = e.CreateScene("Game");
        SceneObject& root = scene.CreateObject("UIRootCanvas");
        root.AddComponent<CanvasScaler>();
        root.AddComponent<Canvas>();
        SceneObject& background = root.CreateChild("Background");
        Place(background, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        background.AddComponent<Image>().color = Color::FromHex(0x1D2333);

        SceneObject& view = root.CreateChild("ScrollView");
        Place(view, {0, 0}, {1, 1}, {-80, -400}, {0, -100});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        SceneObject& viewport = view.CreateChild("Viewport");
        Place(viewport, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        viewport.AddComponent<RectMask>();
        SceneObject& content = viewport.CreateChild("Content");
        RectTransform& contentRect = Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // Pivot and anchors both sit on the top edge, so the content grows downwards as its height
        // is fitted.
        contentRect.SetPivot({0.5f, 1});
        auto& grid = content.AddComponent<GridLayoutGroup>();
        // The cell is as wide as the scroll view, 1080 - 80. A hundred rows of 220 with 99 gaps of
        // 10 make 22990 units of list in a view 1920 - 400 = 1520 high.
        grid.cellSize = {1000, 220};
        grid.spacing = {0, 10};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 1;
        grid.fitContentHeight = true;
        scroll->content = &contentRect;
        scroll->viewport = &RectTransform::Of(viewport);
        // Rows get no Place call, since the grid sets their position and size; only their children
        // are placed by hand.
        for (int i = 0; i < kRows; ++i) {
            SceneObject& row = content.CreateChild("Row" + std::to_string(i));
            Sliced(row, rowArt, 24);
            SceneObject& icon = row.CreateChild("Icon");
            Place(icon, {0, 0.5f}, {0, 0.5f}, {150, 150}, {110, 0});
            icon.AddComponent<Image>().sprite = iconArt;
            SceneObject& name = row.CreateChild("Name");
            Place(name, {0, 1}, {1, 1}, {-520, 70}, {-40, -50});
            Label(name, "程序员 Lv" + std::to_string(i + 1), 44, TextAnchor::MiddleLeft);
            SceneObject& desc = row.CreateChild("Desc");
            Place(desc, {0, 0}, {1, 0}, {-520, 90}, {-40, 60});
            Label(desc, "速度:1.2" + std::to_string(i % 10) + "  八哥数量:" + std::to_string(i % 5 + 1), 32,
                  TextAnchor::UpperLeft);
            SceneObject& button = row.CreateChild("LevelUp");
            Place(button, {1, 0.5f}, {1, 0.5f}, {240, 110}, {-150, 0});
            Sliced(button, buttonArt, 30);
            button.AddComponent<Button>();
            SceneObject& price = button.CreateChild("Cost");
            Place(price, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            // The price differs in each row: row 3 shows 3 × 37 + 10 = 121, then "." and 3, so
            // "121.3K"; row 99 shows "3673.99K".
            Label(price, std::to_string(i * 37 + 10) + "." + std::to_string(i % 100) + "K", 40,
                  TextAnchor::MiddleCenter)
                .color = Color::FromHex(0x00FF00);
        }
        for (int i = 0; i < kTips; ++i) {
            SceneObject& tip = root.CreateChild("MessageTipUI");
            Place(tip, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 110}, {0, 0});
            Sliced(tip, tipArt, 20).raycastTarget = false;
            // Hides the list's content inside this loop; it is the tip's own text area.
            SceneObject& content = tip.CreateChild("Content");
            Place(content, {0, 0}, {1, 1}, {-40, 0}, {0, 0});
            Label(content, "金币不足……+" + std::to_string(i), 40, TextAnchor::MiddleCenter).color = {1, 1, 1,
                                                                                                     1};
            tips.push_back(&tip);
        }
        engine->Frame(1.0 / 30);
    }

    /// Moves every tip along its slide and the list along its length, as one frame of play does.
    void Animate() {
        ++frame;
        float t = static_cast<float>(frame % 240) / 240.0f;
        // The sine keeps the position within 0 to 1: step 60 gives 1, step 180 gives 0, and step
        // 240 returns to 0.5 without a jump.
        scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t * 6.2831853f));
        for (size_t i = 0; i < tips.size(); ++i) {
            // Tips run 7 steps apart on a 60-step cycle. As 7 and 60 share no factor, the 50 tips
            // are all at different heights; at frame 1 tip 1 has phase 8 / 60 and y = -300 + 120 =
            // -180.
            float phase = static_cast<float>((frame + i * 7) % 60) / 60.0f;
            tips[i]->SetLocalPosition({static_cast<float>(i % 5) * 40 - 80, -300 + phase * 900, 0});
        }
    }
    void Draw() {
        device->Clear({0, 0, 0, 1});
        ui->Draw(*device);
        // SDL queues render commands, so the flush makes the drawing happen inside the timed pass
        // instead of being left pending.
        SDL_RenderFlush(device->renderer());
    }

    // Declared before the device so that it is destroyed after it, because the device was created
    // with the engine's log. The raw pointers below own nothing and are of no use once the engine
    // is gone.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderDevice> device;
    UiSystem* ui = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<SceneObject*> tips;
    uint64_t frame = 0;
};

void BM_Ui_SoftwareFrame(benchmark::State& state) {
    UiScreen screen;
    // Warm: glyphs rasterised, textures uploaded, the sizes that recur given their scaled copies.
    for (int i = 0; i < 300; ++i) {
        // 300 passes exceed the 240-step scroll cycle, which holds four whole tip cycles, so each
        // arrangement has been drawn once before timing starts.
        screen.Animate();
        screen.Draw();
    }
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        screen.Animate();
        screen.Draw();
    }
    // Read after the loop and not divided by the iterations: these figures describe one frame, not
    // an average.
    const UiSystem::Stats& stats = screen.ui->lastStats();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // A constant 33.3 ms, the same 1/30 s step the constructor runs, shown beside the measured
    // milliseconds for comparison; nothing checks it.
    state.counters["budget_ms"] = 1000.0 / 30;
    state.counters["graphics"] = stats.graphics;
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
}
BENCHMARK(BM_Ui_SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_Ui_LayoutOnly(benchmark::State& state) {
    UiScreen screen;
    for (int i = 0; i < 10; ++i) {
        screen.Animate();
        UiWorld::Of(*screen.engine).Layout();
    }
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Moving things first gives Layout changed positions to work on in each pass; without it
        // the tree would stay the same between passes.
        screen.Animate();
        UiWorld::Of(*screen.engine).Layout();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // The number of items at the end of the run, for relating the time to the size of the tree.
    state.counters["items"] = static_cast<double>(UiWorld::Of(*screen.engine).items().size());
}
BENCHMARK(BM_Ui_LayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mirevo
