// Ads as a person sees them, drawn headless against golden pictures: a native view on the sample
// screen, bound to the first test creative, and the interstitial overlay over it with the banner;
// whatever the goldens say, the call-to-action pill is drawn in its remote colour where the
// layout put it, and the view lies on the screen.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/run/HostRun.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"
#include "tests/support/Golden.h"

namespace {

std::string Golden(const std::string& name) { return std::string(PELLAR_SOURCE_DIR) + "/tests/app/ads/golden/" + name; }

class AdsGolden : public ::testing::Test {
protected:
    AdsGolden() : data("pellar-ads-golden") {
        host::RunOptions o = testing_support::TestRunOptions(data.Path());
        o.scene = std::string(PELLAR_SOURCE_DIR) + "/content/scenes/Extras/AdsSample.json";
        o.servicesFile = std::string(PELLAR_SOURCE_DIR) + "/tests/scenarios/ads/services.json";
        o.screen = "540x1170";
        o.clock = "2026-12-21T09:00:00";
        run = std::make_unique<host::HostRun>(o);
    }
    ~AdsGolden() override { run->Finish(); }

    void Script(const std::string& text) {
        bool passed = false;
        std::string out = testing_support::RunScenarioText(*run, text, &passed);
        ASSERT_TRUE(passed) << out;
    }
    engine::Image Shot(const std::string& shot) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(image.LoadPng(data.File(shot), error)) << error;
        return image;
    }
    // The rectangle of the object at path, in image pixels from the top-left: x, y, width, height.
    std::array<int, 4> PixelRect(const engine::Image& image, const std::string& path) {
        engine::SceneObject* o = run->GetEngine().Scenes().FindObjectByPath(path);
        auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
        EXPECT_NE(rt, nullptr) << path;
        if (!rt) return {0, 0, 0, 0};
        const auto r = rt->ScreenRect();
        return {static_cast<int>(r.x), image.Height() - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                static_cast<int>(r.height)};
    }
    void ExpectGolden(const std::string& shot, const std::string& golden) {
        const engine::Image image = Shot(shot);
        std::string message;
        EXPECT_TRUE(testing_support::MatchesGolden(image, Golden(golden), 8, 200, rendertest::FailurePrefix("ads_" + golden), message))
            << message;
    }

    testing_support::TempFolder data;
    std::unique_ptr<host::HostRun> run;
};

}  // namespace

TEST_F(AdsGolden, ANativeViewAndAnInterstitialLookAsTheGoldens) {
    ASSERT_TRUE(run->Start());
    Script(R"(remote set native_home_type lg_vertical_white_cta_blue
remote set native_home_cta_color "#1A73E8"
remote set int_home_enabled true
remote set banner_home_enabled true
remote start
remote wait
ads start
native show home Canvas/NativeSlot
wait 1.5
expect active Canvas/NativeSlot/NativeLargeVerticalWhiteCtaBlue/ImageFrame/AdImage
screenshot native_view.png
ads banner show home
ads show home
expect interstitial Home
frames 2
screenshot interstitial.png
)");
    const std::string view = "Canvas/NativeSlot/NativeLargeVerticalWhiteCtaBlue";
    const engine::Image native = Shot("native_view.png");
    const auto [vx, vy, vw, vh] = PixelRect(native, view);
    EXPECT_TRUE(vx >= 0 && vy >= 0 && vx + vw <= native.Width() && vy + vh <= native.Height() && vw > 0 && vh > 0)
        << "the native view at " << vx << ", " << vy << " (" << vw << " x " << vh << ") leaves the screen";
    // The middle of the pill's left cap is the remote colour; just left of the pill is the view's white.
    const auto [cx, cy, cw, ch] = PixelRect(native, view + "/CtaButton");
    ASSERT_GT(cw, ch);
    EXPECT_TRUE(rendertest::NearColor(native.Pixel(cx + ch / 2, cy + ch / 2), {0x1A, 0x73, 0xE8, 255}, 4));
    EXPECT_FALSE(rendertest::NearColor(native.Pixel(cx - 3, cy + ch / 2), {0x1A, 0x73, 0xE8, 255}, 40));
    ExpectGolden("native_view.png", "native_view.png");
    ExpectGolden("interstitial.png", "interstitial.png");
}
