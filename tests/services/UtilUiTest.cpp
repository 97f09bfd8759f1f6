/*
 * Exercises the Util helpers that work on the scene: greying graphics, changing layers, and
 * turning the main camera's picture into a PNG. The fixture builds a small tree with one inactive
 * branch, so a test can tell the object alone, its active children and its hidden ones apart. The
 * camera test adds a headless render system, runs a frame, and then passes the resulting texture
 * on to the saver. The closing test does without the fixture and uses the null renderer to reach
 * the refusal path.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Util.h"
#include "tests/support/TestEngine.h"

namespace {

using mirevo::Image;
using mirevo::SceneObject;
using mirevo::Text;
using mirevo::testing::TestEngine;

class UtilUi : public ::testing::Test {
protected:
    /// Root (image and text) → Label (text), Icon (image, inactive) → Badge (image, under the inactive one).
    UtilUi() {
        root.AddComponent<Image>();
        root.AddComponent<Text>();
        label.AddComponent<Text>();
        icon.AddComponent<Image>();
        badge.AddComponent<Image>();
        // Only the icon itself is switched off; the badge is never deactivated and is out of play
        // solely through its parent.
        icon.SetActive(false);
    }

    // Declaration order matters here, because each reference below is initialised from an earlier
    // member: engine, scene, root, then the children.
    TestEngine t;
    mirevo::Engine& e = t.engine();
    mirevo::Scene& scene = e.CreateScene("Game");
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& label = root.CreateChild("Label");
    SceneObject& icon = root.CreateChild("Icon");
    SceneObject& badge = icon.CreateChild("Badge");
};

TEST_F(UtilUi, GreyingReachesTheObjectAloneOrItsWholeTreeInactivePartsIncluded) {
    Util::SetGrey(&root, true);
    EXPECT_TRUE(root.GetComponent<Image>()->grey);
    EXPECT_TRUE(root.GetComponent<Text>()->grey);
    EXPECT_FALSE(label.GetComponent<Text>()->grey) << "children are left alone";
    Util::SetGrey(&root, false);
    EXPECT_FALSE(root.GetComponent<Image>()->grey);
    EXPECT_FALSE(root.GetComponent<Text>()->grey);

    Util::SetGreyWithChildren(&root, true);
    // The subtrees overlap, so a graphic low in the tree is checked more than once; the trace
    // names the object whose search failed.
    for (SceneObject* o : {&root, &label, &icon, &badge}) {
        SCOPED_TRACE(o->name());
        std::vector<mirevo::Graphic*> graphics;
        o->GetComponentsInChildren(graphics, true);
        for (mirevo::Graphic* g : graphics) {
            EXPECT_TRUE(g->grey);
        }
    }
    // The call starts at the inactive icon itself. The label is its sibling, so it keeps the grey
    // from the call before.
    Util::SetGreyWithChildren(&icon, false);
    EXPECT_FALSE(badge.GetComponent<Image>()->grey);
    EXPECT_TRUE(label.GetComponent<Text>()->grey) << "only the subtree asked for";

    // Null targets carry no expectation: the test passes as long as both calls return.
    Util::SetGrey(nullptr, true);
    Util::SetGreyWithChildren(nullptr, true);
}

TEST_F(UtilUi, LayerNamesAreTheBuiltInOnesAndChildrenFollowOnlyWhileActive) {
    struct Case {
        const char* name;
        std::optional<int> layer;
    };
    // Matching is case-sensitive, so "UI" gives 5 but "ui" gives nothing, and an empty name gives
    // no layer rather than layer 0.
    const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                          {"UI", 5},      {"ui", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(Util::LayerFromName(c.name), c.layer) << c.name;
    }

    EXPECT_TRUE(Util::ChangeGameObjectLayer(&root, "Water", false));
    EXPECT_EQ(root.layer(), 4);
    EXPECT_EQ(label.layer(), 0);

    EXPECT_TRUE(Util::ChangeGameObjectLayer(&root, "UI", true));
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(label.layer(), 5);
    EXPECT_EQ(icon.layer(), 0) << "an inactive child keeps its layer";
    EXPECT_EQ(badge.layer(), 0) << "and so does everything under it";

    // An unknown name must change nothing, so both objects still hold the 5 from the call above,
    // and the log names the layer asked for.
    EXPECT_FALSE(Util::ChangeGameObjectLayer(&root, "Glass", true));
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(label.layer(), 5);
    EXPECT_TRUE(t.log().Contains("Glass"));
    EXPECT_FALSE(Util::ChangeGameObjectLayer(nullptr, "UI", true));
}

TEST_F(UtilUi, CameraViewIsHalfTheOutputAndSavesAsPng) {
    EXPECT_EQ(Util::GetCamViewTex(nullptr), nullptr);

    // The odd width shows the rounding: 121 / 2 is 60.5 and becomes 60, while 80 / 2 is exactly
    // 40.
    e.AddSystem(mirevo::RenderSystem::Headless(e, 121, 80));
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    // The tag is what sets this camera apart from the second one, which gets no picture.
    cameraObject.SetTag(mirevo::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<mirevo::Camera>();
    camera.backgroundColor = mirevo::Color::FromHex(0x336699);
    auto& other = scene.CreateObject("Other").AddComponent<mirevo::Camera>();
    e.Frame(1.0 / 30.0);

    EXPECT_EQ(Util::GetCamViewTex(&other), nullptr) << "only the main camera is drawn";
    std::unique_ptr<Util::Texture2D> tex = Util::GetCamViewTex(&camera);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 60) << "half of 121, truncated";
    EXPECT_EQ(tex->height, 40);
    // Three bytes per pixel with no padding: 60 × 40 × 3 = 7200. The size is asserted because the
    // bytes are indexed next.
    ASSERT_EQ(tex->pixels.size(), 60u * 40u * 3u);
    EXPECT_EQ(tex->pixels[0], 0x33);
    EXPECT_EQ(tex->pixels[1], 0x66);
    EXPECT_EQ(tex->pixels[2], 0x99);

    std::filesystem::path png = t.dir().path() / "view.png";
    // The saver does not create folders, as the "missing" case below shows, so the target folder
    // is made first. An older text file is then put in place to prove that saving replaces it.
    std::filesystem::create_directories(png.parent_path());
    { std::ofstream(png) << "an older file"; }
    ASSERT_TRUE(Util::SaveTexToPng(e, tex.get(), png));
    // Reading the file back through SDL_image shows it is a real picture and no longer the old
    // text. The surface belongs to the test, which frees it.
    SDL_Surface* read = IMG_Load(png.string().c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 60);
    EXPECT_EQ(read->h, 40);
    SDL_FreeSurface(read);

    // The refusals are a missing texture, an empty path and a folder that does not exist; each
    // returns false.
    EXPECT_FALSE(Util::SaveTexToPng(e, nullptr, png));
    EXPECT_FALSE(Util::SaveTexToPng(e, tex.get(), ""));
    EXPECT_FALSE(Util::SaveTexToPng(e, tex.get(), t.dir().path() / "missing" / "view.png"));
    EXPECT_TRUE(t.log().Contains("cannot write"));
}

TEST(UtilUiWithoutDevice, CameraViewNeedsSomethingToDrawWith) {
    TestEngine t;
    // The renderer has a real size of 100 × 100, so the null result comes from the missing device
    // and not from an empty output.
    t->AddSystem(mirevo::RenderSystem::Null(t.engine(), 100, 100));
    SceneObject& cameraObject = t->CreateScene("Game").CreateObject("Main Camera");
    cameraObject.SetTag(mirevo::Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<mirevo::Camera>();
    EXPECT_EQ(Util::GetCamViewTex(&camera), nullptr);
    EXPECT_TRUE(t.log().Contains("no device"));
}

}  // namespace
