// Every catalog screen drawn headless at two phone sizes and compared with its golden picture:
// the pictures at 1080x2340 are the ones docs/screens shows, with the shipped previews; those at
// 720x1280 live beside this test and show the placeholder previews, so a changed wallpaper redraws
// none of them, and the previews' places are checked whatever the golden says. A person's road
// through the app gets there: taps, a swipe, the back key. Only the frames compared are drawn.
#include <gtest/gtest.h>

#include <string>

#include "app/catalog/ScreenDetail.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/catalog/WallpapersUI.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/run/RunRenderer.h"
#include "tests/app/catalog/StartSceneFixture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Golden.h"
#include "tests/support/PlaceholderPreviews.h"

namespace {

class ScreensGolden : public testing_catalog::StartSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ScreensGolden()
        : StartSceneFixture("tests/scenarios/ads/services.json", GetParam(),
                            Placeholders() ? testing_support::PlaceholderPreviewContent() : std::string()) {}
    static bool Placeholders() { return std::string(GetParam()) != "1080x2340"; }

    std::string Golden(const std::string& name) const {
        std::string size = GetParam();
        if (size == "1080x2340") return std::string(PELLAR_SOURCE_DIR) + "/docs/screens/" + name + ".png";
        return std::string(PELLAR_SOURCE_DIR) + "/tests/app/catalog/golden/" + name + "_" + size + ".png";
    }
    // With the placeholders: the centre of the picture at path shows that wallpaper's flat colour
    // (tests/support/previews).
    void ExpectPreview(const engine::Image& image, const std::string& path, engine::Image::Rgba colour) {
        if (!Placeholders()) return;
        auto* rt = Find<engine::ui::RectTransform>(path);
        ASSERT_NE(rt, nullptr) << path;
        const auto r = rt->ScreenRect();
        const int x = static_cast<int>(r.x + r.width / 2), yUp = static_cast<int>(r.y + r.height / 2);
        ASSERT_TRUE(x >= 0 && x < image.Width() && yUp >= 0 && yUp < image.Height()) << path << " is off the screen";
        EXPECT_TRUE(rendertest::NearColor(image.Pixel(x, image.Height() - 1 - yUp), colour, 6)) << path;
    }
    // Draws the frame and compares it; a failure leaves the picture and a difference beside the
    // failures folder.
    engine::Image Expect(const std::string& name) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(run->Renderer().ReadCurrentFrame(*run, image, error)) << error;
        std::string message;
        EXPECT_TRUE(testing_support::MatchesGolden(image, Golden(name), 8, 600,
                                                 rendertest::FailurePrefix("screens_" + name + "_" + GetParam()), message))
            << message;
        return image;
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
    const engine::Image home = Expect("home");
    ExpectPreview(home, "Canvas/ScreenHomeCategories/LayoutA/Hot/Preview0", {0xD9, 0x41, 0x41, 255});
    ExpectPreview(home, "Canvas/ScreenHomeCategories/LayoutA/Fresh/Preview1", {0x41, 0xD9, 0x41, 255});
    ExpectPreview(home, "Canvas/ScreenHomeCategories/LayoutA/Premium/Preview1", {0x41, 0x41, 0xD9, 255});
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
