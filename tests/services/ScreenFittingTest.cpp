/*
 * Checks how the game camera turns the output's aspect ratio into an orthographic size and into
 * world positions of the screen edges, and how screenshots are named and written. The fixture
 * supplies an engine, a scene and a camera factory, and each test sets the output size before the
 * frame or call that reads it. The camera tests fill in the component's fields and then run a
 * frame, which does the fitting. The screenshot tests run once with a headless renderer and once
 * with none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "services/GameCamera.h"
#include "services/ScreenShot.h"
#include "tests/support/TestEngine.h"

namespace {

using mirevo::Camera;
using mirevo::RenderWorld;
using mirevo::SceneObject;
using mirevo::testing::TestEngine;

constexpr double kFrame = 1.0 / 30.0;

class ScreenFitting : public ::testing::Test {
protected:
    // The camera sits at z = -10, so the plane ten units in front of it is z = 0, which the edge
    // checks rely on.
    Camera& AddCamera() {
        SceneObject& obj = scene.CreateObject("Main Camera");
        obj.SetTag(Camera::kMainCameraTag);
        obj.SetLocalPosition({0, 0, -10});
        return obj.AddComponent<Camera>();
    }
    /// Error lines of the log, in order.
    std::vector<std::string> Errors() {
        // The fitting reports its ratio and chosen branch as error lines, so tests read the
        // decision from here.
        std::vector<std::string> out;
        for (const auto& line : t.log().lines()) {
            if (line.level == spdlog::level::err) {
                out.push_back(line.text);
            }
        }
        return out;
    }

    TestEngine t;
    mirevo::Engine& e = t.engine();
    mirevo::Scene& scene = e.CreateScene("Game");
};

TEST_F(ScreenFitting, CameraSizeFollowsTheAspectRatioByOrientation) {
    struct Case {
        GameOrientation orientation;
        int w, h;
        float size;
        const char* branch;
    };
    // The ratio is the longer side over the shorter for both orientations. In landscape, 1920x1080
    // gives 1.778 and size 5, and 1024x768 gives 1.333 and size 9. 1600x1000 gives 1.6, which lies
    // between the limits: 9 - 0.266 / 0.436 * 4 = 6.56.
    const Case cases[] = {
        {GameOrientation::Landscape, 1920, 1080, 5, "1"},
        {GameOrientation::Landscape, 1024, 768, 9, "2"},
        {GameOrientation::Landscape, 1600, 1000, 9 - (1.6f - 1.334f) / (1.77f - 1.334f) * 4, "3 1.6"},
        {GameOrientation::Portrait, 1080, 1920, 9, "1"},
        {GameOrientation::Portrait, 1200, 1920, 9 - (1.6f - 1.334f) / (1.77f - 1.334f) * 4, "3 1.6"},
        {GameOrientation::Portrait, 1536, 2048, 5, "2"},
    };
    Camera& camera = AddCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        RenderWorld::Of(e).SetOutputSize(c.w, c.h);
        SceneObject& obj = scene.CreateObject("GameCamera");
        auto& fit = obj.AddComponent<GameCamera>();
        // Orientation and camera must be set before the frame, since the fitting done in that
        // frame reads them.
        fit.gameOrientation = c.orientation;
        fit.curCamera = &camera;
        // Drops earlier lines, so the count of two below covers this case's frame alone.
        t.log().Clear();
        e.Frame(kFrame);
        EXPECT_NEAR(fit.CameraSize(), c.size, 1e-4);
        EXPECT_EQ(camera.orthographicSize, fit.CameraSize());
        ASSERT_EQ(Errors().size(), 2u);
        EXPECT_EQ(Errors()[0].substr(Errors()[0].size() - 6), "  rate");
        EXPECT_EQ(Errors()[1], c.branch);
        // The old component is destroyed and a frame is run before the next case adds its own.
        obj.Destroy();
        e.Frame(kFrame);
    }
    EXPECT_NEAR(GameCamera::Instance(e).SizeForRate(1.6f), 6.5596f, 1e-3)
        << "the interpolated size is about 6.56";
}

TEST_F(ScreenFitting, EdgeMiddlesAreTheScreenEdgesInTheWorld) {
    RenderWorld::Of(e).SetOutputSize(1080, 1920);
    Camera& camera = AddCamera();
    // An off-centre camera shows that the edge positions include the camera's own position and not
    // just the half extents.
    camera.gameObject().SetLocalPosition({1, 2, -10});
    auto& fit = scene.CreateObject("GameCamera").AddComponent<GameCamera>();
    fit.gameOrientation = GameOrientation::Portrait;
    fit.curCamera = &camera;
    e.Frame(kFrame);
    ASSERT_EQ(camera.orthographicSize, 9);
    // 1920 pixels over 18 units: the half width is 540 / (1920 / 18) = 5.0625 units.
    EXPECT_NEAR(fit.leftCenterPos.x, 1 - 5.0625f, 1e-4);
    EXPECT_NEAR(fit.leftCenterPos.y, 2, 1e-4);
    EXPECT_NEAR(fit.leftCenterPos.z, 0, 1e-4) << "ten units in front of the camera";
    EXPECT_NEAR(fit.rightCenterPos.x, 1 + 5.0625f, 1e-4);
    EXPECT_NEAR(fit.topCenterPos.y, 2 + 9, 1e-4);
    EXPECT_NEAR(fit.bottomCenterPos.y, 2 - 9, 1e-4);

    // No frame follows this move, so the border values below must be worked out from the camera's
    // position at the time of the call.
    camera.gameObject().SetLocalPosition({0, 0, -10});
    EXPECT_NEAR(fit.BorderLeftX(), -5.0625f, 1e-4) << "recomputed on every call";
    EXPECT_NEAR(fit.BorderRightX(), 5.0625f, 1e-4);
    EXPECT_NEAR(fit.BorderTopY(), 9, 1e-4);
    EXPECT_NEAR(fit.BorderBottomY(), -9, 1e-4);
    EXPECT_NEAR(fit.GetLeftCenterPos().y, 0, 1e-4);
    // The instance lookup returns the component placed in the scene and makes no second one.
    EXPECT_EQ(&GameCamera::Instance(e), &fit);
}

TEST_F(ScreenFitting, ScreenShotNamesFilesByChannelResolutionAndTimeAndWritesThem) {
    e.AddSystem(mirevo::RenderSystem::Headless(e, 108, 192));
    AddCamera();
    auto& shot = scene.CreateObject("ScreenShot").AddComponent<ScreenShot>();
    EXPECT_EQ(shot.channelType, "TapTap") << "the channel setting's default";
    EXPECT_EQ(shot.gameObject().scene().name(), e.persistentScene().name()) << "survives scene changes";

    // Overrides the renderer's 108 by 192 for the name check only; after the next frame the file
    // name carries the renderer's size again.
    RenderWorld::Of(e).SetOutputSize(1080, 1920);
    // A manual clock fixes the time part of the name. 09:05:03 becomes 9_5_3, without padding.
    e.wallClock().SetManual(mirevo::WallClock::FromLocal({2026, 6, 1, 9, 5, 3}));
    shot.prefix = "store";
    shot.channelType = "None";
    EXPECT_EQ(shot.CaptureFileName(), "storeNone_1080X1920_9_5_3.png");

    e.Frame(kFrame);
    shot.prefix = (t.dir().path() / "shot").string();
    ASSERT_TRUE(shot.ScreenShotEvent());
    EXPECT_TRUE(std::filesystem::exists(t.dir().path() / "shotNone_108X192_9_5_3.png"));
    // A name passed in replaces the assembled one entirely; only the extension is added.
    ASSERT_TRUE(shot.ScreenShotEvent((t.dir().path() / "named").string()));
    EXPECT_TRUE(std::filesystem::exists(t.dir().path() / "named.png"));
    EXPECT_EQ(shot.i, 2);
}

TEST(ScreenShotWithoutRenderer, RefusesAndLogs) {
    TestEngine t;
    auto& shot = t->CreateScene("Game").CreateObject("ScreenShot").AddComponent<ScreenShot>();
    // The name is relative, so the last check looks for the file in the working directory.
    EXPECT_FALSE(shot.ScreenShotEvent("nowhere"));
    EXPECT_TRUE(t.log().Contains("no renderer"));
    EXPECT_FALSE(std::filesystem::exists("nowhere.png"));
}

}  // namespace
