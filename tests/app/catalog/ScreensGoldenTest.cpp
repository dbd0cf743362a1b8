// Every catalog screen drawn headless at two phone sizes and compared with its golden picture:
// the pictures at 1080x2340 are the ones docs/screens shows, those at 720x1280 live beside this
// test. A person's road through the app gets there: taps, a swipe, the back key.
#include <gtest/gtest.h>

#include <string>

#include "app/catalog/ScreenDetail.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/catalog/WallpapersUI.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "tests/app/catalog/StartSceneFixture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Golden.h"

namespace {

class ScreensGolden : public testing_catalog::StartSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ScreensGolden() : StartSceneFixture("tests/scenarios/ads/services.json", GetParam()) {}

    std::string Golden(const std::string& name) const {
        std::string size = GetParam();
        if (size == "1080x2340") return std::string(PELLAR_SOURCE_DIR) + "/docs/screens/" + name + ".png";
        return std::string(PELLAR_SOURCE_DIR) + "/tests/app/catalog/golden/" + name + "_" + size + ".png";
    }
    // Takes the screenshot and compares it; a failure leaves the picture and a difference beside
    // the failures folder.
    void Expect(const std::string& name) {
        Script("screenshot " + name + ".png");
        engine::Image image;
        std::string error;
        ASSERT_TRUE(image.LoadPng(data.File(name + ".png"), error)) << error;
        std::string message;
        EXPECT_TRUE(testing_support::MatchesGolden(image, Golden(name), 8, 600,
                                                 rendertest::FailurePrefix("screens_" + name + "_" + GetParam()), message))
            << message;
    }
};

}  // namespace

TEST_P(ScreensGolden, EveryScreenLooksAsItsGolden) {
    Script(R"(remote start
remote wait
ads start
native reload home
native reload detail
native reload setup
wait 2
fps 10
send WallpapersUI OpenScreenHomeCategories
frames 2
)");
    // From the first picture on every frame is drawn, so the run goes at ten frames a second.
    Expect("home");
    Script(R"(tap Canvas/ScreenHomeCategories/LayoutA/Fresh
swipe Canvas/ScreenDetailCarousel/Pages 1
wait 0.5
)");
    Expect("carousel");
    Script(R"(tap Canvas/ScreenDetailCarousel/Header/Back
send WallpapersUI OpenScreenWallpapers
frames 2
)");
    Expect("list");
    Script(R"(scroll Canvas/ScreenWallpapers/List 40
frames 5
tap Canvas/ScreenWallpapers/List/Content/Planets
wait 1
)");
    Expect("detail_video");
    Script(R"(tap Canvas/ScreenDetailVideo/LayoutNativeBottom/ApplyButton
wait 2.6
)");
    Expect("prepare_running");
    Script("wait 5\nexpect interactable Canvas/ScreenPrepare/LayoutNativeBottom/ApplyButton\n");
    Expect("prepare_ready");
    Script(R"(key Escape
frames 2
tap Canvas/ScreenDetailVideo/Header/Back
key Escape
frames 4
)");
    Expect("reminder_dialog");
    Script(R"(tap Canvas/DialogApplyReminder/Card/Panel/CloseButton
)");

    // No flow of the app opens the scene preview; the layout's controls would, with a wallpaper.
    auto* navigator = Find<app::WallpapersUI>("WallpapersUI");
    auto* preview = Find<app::ScreenDetail>("Canvas/ScreenDetail");
    ASSERT_TRUE(navigator && preview);
    std::shared_ptr<const app::WallpaperItem> planets;
    for (const auto& item : navigator->GetWallpaperItemList()->wallpapers)
        if (item->SceneName() == "Planets") planets = item;
    ASSERT_NE(planets, nullptr);
    preview->Open(planets);
    Script("wait 1\nexpect scene Planets\n");
    Expect("scene_preview");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreensGolden, ::testing::Values("1080x2340", "720x1280"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param).substr(0, 4) == "1080" ? "Tall" : "Small"; });
