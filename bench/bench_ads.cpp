// Ads per frame: a screen with a bound native view (the large vertical template and the first test
// creative) and a banner, standing still and with an interstitial over it. Counters: heap
// allocations per frame, which must be 0 once the views are bound.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/ads/AdmobNativePresenter.h"
#include "app/ads/Session.h"
#include "bench/support/HeapAllocations.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdsHelper.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/ads/DesktopNativeAd.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NativeAdLoader.h"
#include "platform/ServiceSettings.h"

using namespace engine;

namespace {

// Both benchmarks run through here: it builds the services, the engine and a canvas holding one
// native ad, asks for the banner, and warms up before it counts heap allocations around the timed
// loop. The flag decides only whether an interstitial is loaded and shown before the warm-up, so
// the gap between the two results is the cost of that one ad. The library may call this several
// times while it settles on an iteration count, and each call rebuilds the whole scene.
void AdsFrames(benchmark::State& state, bool interstitial) {
    Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content");
    {
        platform::DesktopPlatformServices services("/tmp/pellar-bench");  // outlives the engine, as in a run
        // With both waits at zero, the few steps run below before the warm-up, about 17 ms of
        // engine time each, have no configured delay to sit out.
        platform::ServiceSettings::Set({{"ads", {{"initDelaySeconds", 0}, {"latencySeconds", 0}}}});
        Engine engine;
        // Set before the canvas and its scaler exist, so no step lays them out at another size.
        Screen::SetSize(1080, 2340);
        Application::SetPlatform(RuntimePlatform::Android);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::CanvasScaler>();
        auto view = AssetDatabase::Instance().Load<SceneObject>("templates/ads/NativeLargeVerticalBlue.json");
        if (!view) {
            state.SkipWithError("templates/ads/NativeLargeVerticalBlue.json does not load");
            return;
        }
        auto* presenter = Object::Instantiate(*view, canvas)->GetComponent<app::AdmobNativePresenter>();
        std::string error;
        auto creative = platform::NativeAdCreative::Load("ads/creatives/SkylineWeather.json", error);
        auto ad = std::make_shared<platform::DesktopNativeAd>(
            creative, platform::MobileAds::Instance().CreateNativeAdLoader("bench"), std::set<platform::NativeAdAsset>{});
        presenter->SetCtaColor("#3662E9");
        presenter->DisplayAd(ad);

        platform::AdsHelper& helper = platform::AdsHelper::Instance();
        helper.Initialize();
        engine.Step(1.0f / 60.0f);
        helper.ShowBanner(platform::AdNetwork::AdMob, platform::AdPlacement::HomeScreen(), platform::BannerPosition::Bottom,
                          platform::BannerSize::SmartBanner);
        if (interstitial) {
            helper.LoadInterstitial(platform::AdNetwork::AdMob, platform::AdPlacement("Home"));
            engine.Step(1.0f / 60.0f);
            engine.Step(1.0f / 60.0f);
            helper.ShowInterstitial(platform::AdNetwork::AdMob, platform::AdPlacement("Home"));
        }
        // Two seconds of engine time (120 / 60), spent before the baseline is read so that
        // one-time allocations stay out of the count.
        for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);  // bound, laid out, glyphs rasterised

        const long before = bench_support::HeapAllocations();
        long frames = 0;
        for (auto _ : state) {
            engine.Step(1.0f / 60.0f);
            ++frames;
        }
        // The divisor falls back to 1 when no frame ran. The result is an average, so one stray
        // allocation in 500 frames shows as 0.002, and only an exact 0 means that none happened.
        state.counters["allocs/frame"] =
            static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(frames ? frames : 1);
        state.counters["canvases"] = static_cast<double>(ui::Canvas::AllEnabled().size());
        // Tells whether the run measured what its name says: 0 is expected without the
        // interstitial and 1 with it.
        state.counters["interstitial"] = platform::DesktopAdsHelper::Current().ShownInterstitial() ? 1 : 0;
    }
}

// A shown native view and a banner: nothing changes, nothing is allocated.
void BM_AdsNativeViewAndBanner(benchmark::State& state) { AdsFrames(state, false); }
// The same under a shown interstitial.
void BM_AdsUnderInterstitial(benchmark::State& state) { AdsFrames(state, true); }

}  // namespace

// One iteration is one engine step, so the reported time is microseconds per frame, against a
// budget of about 16,667 at 60 frames a second.
BENCHMARK(BM_AdsNativeViewAndBanner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdsUnderInterstitial)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
