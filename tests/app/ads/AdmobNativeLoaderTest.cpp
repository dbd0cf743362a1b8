// The native loader: its states, the refresh rule on "native_min_view_count", one-shot listeners,
// failures and clicks, against the desktop mobile ads SDK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdmobNativeLoader.h"
#include "app/core/Globals.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/ads/DesktopNativeAd.h"
#include "platform/ads/NativeAd.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "tests/app/ads/AdsFixture.h"

using app::AdmobNativeLoader;
using platform::NativeAd;

namespace {

// Shared by the fixture's loader and the local ones in the tests, so their requests add up under
// one id.
constexpr const char* UNIT = "test-native-unit";

// Records what a listener is given, null included. Its shared pointers keep the ads alive, so
// comparing them later is reliable.
struct AdProbe {
    std::vector<std::shared_ptr<NativeAd>> ads;
    void OnAd(AdmobNativeLoader*, const std::shared_ptr<NativeAd>& ad) { ads.push_back(ad); }
};

class AdmobNativeLoaderTest : public testing_ads::AdsFixture {
protected:
    AdmobNativeLoaderTest() : AdsFixture({{"mobileAds", {{"latencySeconds", 0.1}}}}) {}

    // Steps until the outstanding request has been answered.
    void Answer() { t.Seconds(0.15); }
    // A running total for the unit, not for one loader.
    int Requests() { return Sdk().Requests(UNIT); }
    void MinViews(int32_t n) { SetConfig({{app::Constants::RC_NATIVE_MIN_VIEW_COUNT, n}}); }

    AdmobNativeLoader loader{UNIT};
};

}  // namespace

TEST_F(AdmobNativeLoaderTest, ALoadWhileOneIsOutstandingAsksForNothingAndLogsNothing) {
    loader.Load();
    // Starts a new stretch of log, so that only lines from the two refused calls would be seen.
    t.Log().Mark();
    loader.Load();
    loader.Reload();
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(t.Log().Lines().empty());
    EXPECT_FALSE(loader.IsLoaded());
    Answer();
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(CountLog("Native ad loaded"), 1);
}

// With a minimum of 3, Load is skipped after takes 1 and 2 and fetches after take 3. The first
// take comes before the loop, so for 0, 1 and -1 the loop body never runs and the first Load
// already fetches.
TEST_F(AdmobNativeLoaderTest, AHeldAdIsReplacedOnlyAfterTheMinimumViews) {
    struct Case {
        const char* name;
        int32_t minViews;
        int takesBeforeFetch;  // takes of the held ad after which a Load fetches
    };
    const Case cases[] = {{"0: never blocks", 0, 0}, {"1 (the default)", 1, 1}, {"3", 3, 3}, {"negative", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdmobNativeLoader l(UNIT);
        MinViews(c.minViews);
        // Requests pile up over the cases because all use the same unit, so each case counts from
        // its own start.
        int before = Requests();
        l.Load();
        Answer();
        ASSERT_TRUE(l.IsLoaded());
        std::shared_ptr<NativeAd> first = l.GetNativeAdAndIncrementViewCount();
        for (int take = 1; take < c.takesBeforeFetch; ++take) {
            // Marked on each pass, so that the skip line is counted for this Load alone.
            t.Log().Mark();
            l.Load();
            EXPECT_EQ(CountLog("AdmobNativeLoader - Load() - skip until min views"), 1) << "after take " << take;
            EXPECT_EQ(Requests(), before + 1);
            l.GetNativeAdAndIncrementViewCount();
        }
        l.Load();
        EXPECT_EQ(Requests(), before + 2) << "fetches once the views are reached";
        // The old ad is handed out (and counted) until the new one arrives.
        EXPECT_EQ(l.GetNativeAdAndIncrementViewCount(), first);
        Answer();
        EXPECT_NE(l.GetNativeAdAndIncrementViewCount(), first);
        // The take on the line above is the first of the new ad: its arrival set the count back,
        // dropping the views of the old one.
        EXPECT_EQ(l.ViewCount(), 1);
    }
}

// Registering on an empty loader starts the fetch, and the second listener joins it, hence one
// request. Serving both counts as a single view.
TEST_F(AdmobNativeLoaderTest, WaitingListenersAllGetTheAdForOneViewAndAreRemoved) {
    AdProbe a, b;
    loader.RegisterAdListener(&a, &AdProbe::OnAd);
    loader.RegisterAdListener(&b, &AdProbe::OnAd);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(loader.WaitingListeners(), 2u);
    Answer();
    ASSERT_EQ(a.ads.size(), 1u);
    ASSERT_EQ(b.ads.size(), 1u);
    EXPECT_EQ(a.ads[0], b.ads[0]);
    EXPECT_EQ(loader.ViewCount(), 1);
    EXPECT_EQ(loader.WaitingListeners(), 0u);
}

// A listener that finds a held ad gets it inside the register call and is not kept waiting. The ad
// already has enough views, so the same call also starts the fetch of its successor.
TEST_F(AdmobNativeLoaderTest, AListenerOnAHoldingLoaderIsServedAtOnceAndNotAgain) {
    loader.Load();
    Answer();
    loader.GetNativeAdAndIncrementViewCount();  // enough views for the default of 1
    std::shared_ptr<NativeAd> held = loader.GetNativeAdAndIncrementViewCount();
    AdProbe probe;
    loader.RegisterAdListener(&probe, &AdProbe::OnAd);
    ASSERT_EQ(probe.ads.size(), 1u);
    EXPECT_EQ(probe.ads[0], held);
    // Two takes above plus the one handed to the listener.
    EXPECT_EQ(loader.ViewCount(), 3);
    EXPECT_EQ(Requests(), 2) << "a fetch starts right after";
    Answer();
    EXPECT_EQ(probe.ads.size(), 1u) << "not called again when the new ad arrives";
    EXPECT_NE(loader.GetNativeAdAndIncrementViewCount(), held);
}

// First fails with nothing held, where the listener must stay registered until a later load serves
// it; then fails with an ad held, which must survive.
TEST_F(AdmobNativeLoaderTest, AFailureKeepsTheHeldAdAndTheWaitingListeners) {
    Sdk().SetFail(UNIT, "No fill.");
    AdProbe probe;
    loader.RegisterAdListener(&probe, &AdProbe::OnAd);
    Answer();
    EXPECT_EQ(CountLog("Native ad failed to load: No fill."), 1);
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(loader.WaitingListeners(), 1u);
    EXPECT_EQ(Requests(), 1) << "nothing retries on its own";

    Sdk().SetFill(UNIT);
    loader.Load();
    Answer();
    ASSERT_EQ(probe.ads.size(), 1u);
    std::shared_ptr<NativeAd> held = probe.ads[0];
    Sdk().SetFail(UNIT, "Network error");
    // The view given to the listener meets the default minimum of 1, so this Load really asks the
    // SDK instead of being skipped.
    loader.Load();
    Answer();
    EXPECT_EQ(CountLog("Native ad failed to load: Network error"), 1);
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(loader.GetNativeAdAndIncrementViewCount(), held);
}

TEST_F(AdmobNativeLoaderTest, NoPlacementIdOrAdsHiddenLoadNothing) {
    AdmobNativeLoader noId("");
    noId.Load();
    // The second call logs again, which shows that the first did not leave the loader marked as
    // loading.
    noId.Load();
    EXPECT_EQ(CountLog("AdmobNativeLoader - Load() - missing placement id. Skipping."), 2);
    EXPECT_FALSE(noId.IsLoaded());

    // A limit of 0 is reached with no clicks at all, so ads are hidden from the start.
    SetConfig({{app::Constants::RC_SESSION_MAX_AD_CLICKS, int32_t{0}}});
    loader.Load();
    EXPECT_EQ(CountLog("AdmobNativeLoader - Load() - max click limit. Skipping."), 1);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(AdmobNativeLoaderTest, AClickCountsForTheLimitAndForAnalyticsOnlyWhenServicesAreUp) {
    loader.Load();
    Answer();
    // Click belongs to the desktop ad class, not to the NativeAd interface, hence the cast.
    auto ad = std::dynamic_pointer_cast<platform::DesktopNativeAd>(loader.GetNativeAdAndIncrementViewCount());
    ASSERT_TRUE(ad);
    ad->Click();
    EXPECT_EQ(app::Session::AdClickCount(), 1);
    EXPECT_TRUE(platform::DesktopAnalyticsClient::Get().Events().Find("LogEvent", "ad_click_native").empty());

    // From here the services count as up. The session total reaches 2 while analytics holds 1
    // event: the earlier click is not sent afterwards.
    app::Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
    ad->Click();
    EXPECT_EQ(app::Session::AdClickCount(), 2);
    EXPECT_EQ(platform::DesktopAnalyticsClient::Get().Events().Find("LogEvent", "ad_click_native").size(), 1u);
}

// A screen may keep an ad longer than its loader lives, so handling a click must not reach back
// into the destroyed loader.
TEST_F(AdmobNativeLoaderTest, AClickOnAnAdStillCountsAfterItsLoaderIsGone) {
    std::shared_ptr<NativeAd> ad;
    {
        AdmobNativeLoader shortLived(UNIT);
        shortLived.Load();
        Answer();
        ad = shortLived.GetNativeAdAndIncrementViewCount();
    }
    std::dynamic_pointer_cast<platform::DesktopNativeAd>(ad)->Click();
    EXPECT_EQ(app::Session::AdClickCount(), 1);
}

// In the editor the loader reports itself loaded without a Load, and a listener is called at once
// with a null ad. Listeners must therefore accept null, and screens never wait for an answer.
TEST_F(AdmobNativeLoaderTest, InTheEditorScreensGetNoAdAtOnce) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    EXPECT_TRUE(loader.IsLoaded());
    AdProbe probe;
    loader.RegisterAdListener(&probe, &AdProbe::OnAd);
    ASSERT_EQ(probe.ads.size(), 1u);
    EXPECT_EQ(probe.ads[0], nullptr);
}
