#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWorld.h"
#include "scenes/UiScene.h"
#include "services/TimerScheduler.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/TestEngine.h"
#include "ui/MessageTipUI.h"
#include "ui/UIManager.h"

namespace mirevo::testing {

/// Draws the UI over the world of a render system.
class UiSceneOverlay : public RenderOverlay {
public:
    explicit UiSceneOverlay(UiSystem& ui) : ui_(&ui) {}
    void DrawOverlay(RenderDevice& device) override { ui_->Draw(device); }

private:
    UiSystem* ui_;
};

/// A headless engine with the UI, tween and timer systems on a manual clock, and the persistent UI
/// built into an active scene of a `width` × `height` screen.
class UiSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static std::unique_ptr<Platform> Recording(RecordingPlatform*& keep) {
        auto device = std::make_unique<RecordingPlatform>();
        keep = device.get();
        return device;
    }

    Engine& e() { return te.engine(); }

    /// Adds the systems; with `screenshots`, a software renderer of that size draws the UI too.
    void Boot(int width = 1080, int height = 1920, bool screenshots = false) {
        auto events = std::make_unique<EventSystem>(e());
        events_ = events.get();
        e().AddSystem(std::move(events));
        e().AddSystem(std::make_unique<TweenSystem>());
        e().AddSystem(std::make_unique<TimerScheduler>(e()));
        auto ui = std::make_unique<UiSystem>(e());
        overlay_ = std::make_unique<UiSceneOverlay>(*ui);
        e().AddSystem(std::move(ui));
        if (screenshots) {
            auto render = RenderSystem::Headless(e(), width, height);
            render_ = render.get();
            render_->AddOverlay(*overlay_);
            e().AddSystem(std::move(render));
        } else {
            RenderWorld::Of(e()).SetOutputSize(width, height);
        }
        Scene& scene = e().CreateScene("Ui");
        e().SetActiveScene(scene);
        manager = &BuildUiScene(scene);
        Step();  // panels wire themselves in their first frame
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            e().Frame(kFrame);
        }
    }
    /// Runs frames until the game clock has moved `seconds` on.
    void RunFor(double seconds) {
        double until = e().clock().timeAsDouble() + seconds - kFrame * 0.5;
        while (e().clock().timeAsDouble() < until) {
            e().Frame(kFrame);
        }
    }

    /// A press and release at the centre of `object`'s rectangle, as a finger does.
    void Tap(SceneObject& object) {
        UiWorld::Of(e()).Layout(RenderWorld::Of(e()).outputWidth(), RenderWorld::Of(e()).outputHeight());
        Vec2 corners[4];
        RectTransform::Of(object).GetWorldCorners(corners);
        Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        PointerEvent down;
        down.type = PointerEvent::Type::Down;
        down.position = centre;
        down.topLeftPosition = {centre.x, static_cast<float>(RenderWorld::Of(e()).outputHeight()) - centre.y};
        events_->Dispatch(down);
        PointerEvent up = down;
        up.type = PointerEvent::Type::Up;
        events_->Dispatch(up);
    }

    /// Every tip widget under the canvas, in sibling order (the last is drawn on top).
    std::vector<MessageTipUI*> TipWidgets() const {
        std::vector<MessageTipUI*> out;
        SceneObject& canvas = manager->rootCanvas->gameObject();
        for (size_t i = 0; i < canvas.childCount(); ++i) {
            if (auto* tip = canvas.child(i).GetComponent<MessageTipUI>()) {
                out.push_back(tip);
            }
        }
        return out;
    }
    /// The texts of the visible tips, bottom first.
    std::vector<std::string> VisibleTips() const {
        std::vector<std::string> out;
        for (MessageTipUI* tip : TipWidgets()) {
            if (tip->IsShow()) {
                out.push_back(tip->content->text());
            }
        }
        return out;
    }

    /// The device; set its language before Boot.
    RecordingPlatform* platform = nullptr;
    TestEngine te{Recording(platform)};
    UIManager* manager = nullptr;
    RenderSystem* render_ = nullptr;
    EventSystem* events_ = nullptr;
    std::unique_ptr<UiSceneOverlay> overlay_;
};

}  // namespace mirevo::testing
