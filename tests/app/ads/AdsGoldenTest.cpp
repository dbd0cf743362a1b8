// Ads as a person sees them, drawn headless against golden pictures: a native view on the sample
// screen, bound to the first test creative, and the interstitial overlay over it with the banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Image.h"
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
    void ExpectGolden(const std::string& shot, const std::string& golden) {
        engine::Image image;
        std::string error;
        ASSERT_TRUE(image.LoadPng(data.File(shot), error)) << error;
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
    ExpectGolden("native_view.png", "native_view.png");
    ExpectGolden("interstitial.png", "interstitial.png");
}
