#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace mirevo::testing {
namespace {

struct Shot {
    int width;
    int height;
    const char* language;
    bool twoButtons;
};

class UiScreenshot : public UiSceneTest, public ::testing::WithParamInterface<Shot> {
protected:
    /// Captures the screen into /tmp and reads it back as ARGB8888; the caller frees it.
    SDL_Surface* Capture(const std::string& name) {
        std::filesystem::path file = std::filesystem::temp_directory_path() / ("mirevo_ui_" + name + ".png");
        EXPECT_TRUE(render_->Capture(file));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }
    static Color PixelAt(SDL_Surface* s, int x, int y) {
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        return Color::FromHex(p & 0xFFFFFF);
    }
    static bool Near(Color a, Color b, float tolerance = 0.08f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
               std::abs(a.b - b.b) < tolerance;
    }
};

TEST_P(UiScreenshot, TheMessageBoxAndATipDrawWithTheKit) {
    const Shot shot = GetParam();
    platform->language = shot.language;
    Boot(shot.width, shot.height, true);
    bool zh = std::string(shot.language).starts_with("zh");
    if (shot.twoButtons) {
        manager->ShowTwoBtnBox(zh ? "观看视频可获得<color=#FFC83D>双倍金币</color>，是否前往？"
                                  : "Watch a video for <color=#FFC83D>double gold</color>?",
                               "", "", nullptr, nullptr);
    } else {
        manager->ShowOneBtnBox(zh ? "网络连接失败，请检查网络后重试。"
                                  : "No network. Please check the connection and try again.",
                               "", nullptr);
    }
    RunFor(0.5);
    std::string name = std::to_string(shot.width) + "x" + std::to_string(shot.height) + "_" + shot.language +
                       (shot.twoButtons ? "_two" : "_one");
    SDL_Surface* s = Capture(name);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, shot.width);

    float unit = static_cast<float>(shot.width) / 1080.0f;
    auto at = [&](float x, float y) {  // canvas units from the screen's centre, y up
        return PixelAt(s, static_cast<int>(shot.width * 0.5f + x * unit),
                       static_cast<int>(shot.height * 0.5f - y * unit));
    };
    // The dim darkens the empty screen at the edges, the frame's navy fills the body beside the text.
    Color corner = PixelAt(s, 4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.3f);
    EXPECT_TRUE(Near(at(-400 + 30, 0), Color::FromHex(0x414C78), 0.12f));
    // The confirm button's gold face sits in the lower part of the body.
    float okX = shot.twoButtons ? (320 + 40) * 0.5f : 0;
    Color ok = at(okX - 120, -260 + 48 + 60 + 10);
    EXPECT_GT(ok.r, 0.8f);
    EXPECT_GT(ok.g, 0.6f);
    EXPECT_LT(ok.b, 0.4f);
    SDL_FreeSurface(s);

    manager->messageBoxUI->Hide();
    manager->ShowFlyTip(zh ? "BUG不足，快去收集吧" : "Not enough bugs", 2);
    RunFor(1);
    s = Capture(name + "_tip");
    ASSERT_NE(s, nullptr);
    // Halfway through its time the pill is near the end of its rise; its paper shows inside the rim.
    MessageTipUI* tip = TipWidgets().at(0);
    Vec3 centre = tip->rootRect->gameObject().localPosition();
    float inside = tip->bgImage->rectTransform().rect().width * 0.5f - 30;
    EXPECT_GT(centre.y, 40);
    EXPECT_TRUE(Near(at(-inside, centre.y), Color::FromHex(0xF4F1EA)));
    EXPECT_TRUE(Near(at(inside, centre.y), Color::FromHex(0xF4F1EA)));
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiScreenshot,
                         ::testing::Values(Shot{540, 960, "zh-CN", true}, Shot{540, 960, "en-US", false},
                                           Shot{1080, 2340, "en-US", true},
                                           Shot{1080, 2340, "zh-CN", false}));

}  // namespace
}  // namespace mirevo::testing
