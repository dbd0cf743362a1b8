// The ad manager: interstitial loads and the rules between shows, completions and the five-close
// reload limit, native reloads, the view template chosen by remote values, and banner switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdManager.h"
#include "engine/core/SceneObject.h"
#include "tests/app/ads/AdsFixture.h"

using app::AdManager;
using app::Constants;

namespace {

// Gives each test a manager with five interstitial placements and three native ones. Tests call
// the manager, step time through t, then read what reached the helper and the SDK.
class AdManagerTest : public testing_ads::AdsFixture {
protected:
    // Interstitials fill 0.1 s after a load; AdMob is up 0.1 s after the helper starts.
    AdManagerTest()
        : AdsFixture({{"ads", {{"latencySeconds", 0.1}, {"initDelaySeconds", 0.1}}},
                      {"mobileAds", {{"latencySeconds", 0.1}}}}) {
        // The order matters: a test below reaches Setup as placements[3] and Preview as
        // placements[4].
        for (const char* name : {"Startup", "Home", "Detail", "Setup", "Preview"}) {
            auto asset = std::make_shared<app::InterstitialAdPlacement>();
            asset->placementName = name;
            // Starting from 3 instead of 0 lets the reload test prove that the count really is
            // reset.
            asset->networks.push_back({platform::AdNetwork::AdMob, 3});  // set-up zeroes the count
            placements.push_back(asset);
        }
        manager = engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
        manager->interstitialAds = placements;
        // Pointers to members let one loop fill the three native fields. The ids are what the
        // tests later pass to Sdk().Requests.
        for (auto [field, id] : {std::pair{&AdManager::nativePlacementHome, "unit-home"},
                                 std::pair{&AdManager::nativePlacementDetail, "unit-detail"},
                                 std::pair{&AdManager::nativePlacementSetup, "unit-setup"}}) {
            auto p = std::make_shared<app::NativeAdPlacement>();
            p->placementId = id;
            manager->*field = p;
        }
        // Runs only after every field is set, so the manager's first frame finds its placements in
        // place.
        t.Frames(1);
    }

    // Everything on, AdMob up, every placement loaded once.
    void StartAllLoaded() {
        // SetConfig replaces the whole set of remote values: keys left out fall back to their
        // defaults. Tests that change one key after this call therefore switch the others back
        // too.
        SetConfig({{Constants::RC_INT_STARTUP_ENABLED, true}, {Constants::RC_INT_HOME_ENABLED, true},
                   {Constants::RC_INT_DETAIL_ENABLED, true}, {Constants::RC_INT_SETUP_ENABLED, true},
                   {Constants::RC_INT_PREVIEW_ENABLED, true}});
        platform::AdsHelper::Instance().Initialize();
        manager->InitializeAds();
        // One second comfortably covers the 0.1 s start of AdMob followed by the 0.1 s fill.
        t.Seconds(1.0);
        // Exactly one load each is the baseline for the reload counts in the tests. A failed
        // ASSERT leaves only this function, and the calling test goes on.
        for (const char* name : {"Startup", "Home", "Detail", "Setup", "Preview"}) ASSERT_EQ(Helper().LoadRequests(name), 1) << name;
    }
    bool Ready(const char* name) { return platform::AdsHelper::Instance().IsInterstitialReady(platform::AdNetwork::AdMob, platform::AdPlacement(name)); }
    // The person closes what is shown; its reload (if any) has filled afterwards.
    void CloseShown() {
        ASSERT_TRUE(Helper().CloseInterstitial());
        // Longer than the 0.1 s fill latency, so a reload started by the close is ready again.
        t.Seconds(0.2);
    }
    // Text instead of an optional, so a failed comparison prints which placement was shown.
    std::string Shown() { return Helper().ShownInterstitial() ? *Helper().ShownInterstitial() : "none"; }

    std::vector<std::shared_ptr<app::InterstitialAdPlacement>> placements;
    AdManager* manager = nullptr;
};

}  // namespace

// No SetConfig call here: the test runs on the default remote values, under which the interstitial
// keys are off.
TEST_F(AdManagerTest, WithEveryKeyOffNothingLoadsOrShows) {
    platform::AdsHelper::Instance().Initialize();
    manager->InitializeAds();
    t.Seconds(1.0);
    for (const char* name : {"Startup", "Home", "Detail", "Setup", "Preview"}) EXPECT_EQ(Helper().LoadRequests(name), 0) << name;
    manager->ShowInterstitialStartup();
    EXPECT_FALSE(manager->ShowInterstitialHome());
    manager->ShowInterstitialDetail();
    manager->ShowInterstitialSetup();
    manager->ShowInterstitialPreview();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(Sdk().Requests("unit-home"), 1) << "the home native still loads: its key is on by default";
}

// InitializeAds comes before the helper is initialised, the reverse of StartAllLoaded. The request
// must be held back for the full 2 s, then go out without a second InitializeAds call.
TEST_F(AdManagerTest, LoadsWaitForAdMobToInitialise) {
    SetConfig({{Constants::RC_INT_HOME_ENABLED, true}});
    manager->InitializeAds();
    t.Seconds(2.0);
    EXPECT_EQ(Helper().LoadRequests("Home"), 0);
    platform::AdsHelper::Instance().Initialize();
    t.Seconds(0.6);
    EXPECT_EQ(Helper().LoadRequests("Home"), 1);
    EXPECT_TRUE(Ready("Home"));
}

// A shown startup interstitial uses up one home request, so the person does not get two in a row.
// Only the first request is refused; the second shows the ad that stayed ready.
TEST_F(AdManagerTest, AStartupInterstitialSkipsTheFirstHomeRequest) {
    StartAllLoaded();
    ASSERT_TRUE(manager->IsStartupInterstitialLoaded());
    manager->ShowInterstitialStartup();
    EXPECT_EQ(Shown(), "Startup");
    EXPECT_TRUE(manager->IntStartupDisplayed());
    CloseShown();
    EXPECT_FALSE(manager->ShowInterstitialHome()) << "skipped although ready";
    EXPECT_TRUE(Ready("Home"));
    EXPECT_TRUE(manager->ShowInterstitialHome());
    EXPECT_EQ(Shown(), "Home");
}

TEST_F(AdManagerTest, WithTheStartupKeyOffTheFirstHomeRequestMayShow) {
    StartAllLoaded();
    // Leaving out the startup key switches it off, although its ad is already loaded. Since no
    // startup ad is shown, the first home request is not skipped.
    SetConfig({{Constants::RC_INT_HOME_ENABLED, true}});
    manager->ShowInterstitialStartup();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(manager->ShowInterstitialHome());
}

// A shown home makes the next home request return false, and that refusal arms the one after it.
// Detail is held back as long as the latest home request was a shown one.
TEST_F(AdManagerTest, HomeRequestsAlternateAndADetailRightAfterAShownHomeShowsNothing) {
    StartAllLoaded();
    // Three of the five requests show an ad, so there are three closes. That stays within the
    // closes that reload, which is why Home can be asserted ready on each pass.
    const bool expected[] = {true, false, true, false, true};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Ready("Home"));
        EXPECT_EQ(manager->ShowInterstitialHome(), expected[i]);
        // A refused request shows nothing, so there is nothing to close; Detail is not tried here
        // either, because it would now show.
        if (!expected[i]) continue;
        CloseShown();
        manager->ShowInterstitialDetail();
        EXPECT_EQ(Shown(), "none") << "no detail while the last home request showed one";
    }
    EXPECT_FALSE(manager->ShowInterstitialHome());  // re-arms only
    manager->ShowInterstitialDetail();
    EXPECT_EQ(Shown(), "Detail");
}

TEST_F(AdManagerTest, AdsHiddenStopEveryInterstitialButTheStartupOne) {
    StartAllLoaded();
    // Every interstitial key is listed again so that only the click limit can be the reason for a
    // refusal. With a limit of 0, a session without a single click has already reached it.
    SetConfig({{Constants::RC_INT_STARTUP_ENABLED, true}, {Constants::RC_INT_HOME_ENABLED, true},
               {Constants::RC_INT_DETAIL_ENABLED, true}, {Constants::RC_INT_SETUP_ENABLED, true},
               {Constants::RC_INT_PREVIEW_ENABLED, true}, {Constants::RC_SESSION_MAX_AD_CLICKS, int32_t{0}}});
    EXPECT_FALSE(manager->ShowInterstitialHome());
    manager->ShowInterstitialDetail();
    manager->ShowInterstitialSetup();
    manager->ShowInterstitialPreview();
    EXPECT_EQ(Shown(), "none");
    manager->ShowInterstitialStartup();
    EXPECT_EQ(Shown(), "Startup");
}

TEST_F(AdManagerTest, AKeySwitchedOffStopsItsShowsAtOnce) {
    StartAllLoaded();
    // The key is read when showing, not just when loading: an ad that is ready must still be
    // refused.
    SetConfig({{Constants::RC_INT_SETUP_ENABLED, false}});
    manager->ShowInterstitialSetup();
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(Ready("Setup")) << "it stays loaded";
}

// One first load plus four reloads give five ads. After close 4 there are 5 load requests and a
// count of 4; close 5 raises the count to 5 but loads nothing, so the sixth attempt finds no ad.
TEST_F(AdManagerTest, APlacementIsReloadedAfterEachOfItsFirstFourCloses) {
    StartAllLoaded();
    EXPECT_EQ(manager->FindPlacement("Setup")->networks[0].showCount, 0) << "zeroed at set-up";
    for (int close = 1; close <= 6; ++close) {
        SCOPED_TRACE(close);
        manager->ShowInterstitialSetup();
        if (close <= 5) {
            ASSERT_EQ(Shown(), "Setup");
            CloseShown();
        } else {
            EXPECT_EQ(Shown(), "none") << "nothing left to show after the fifth close";
        }
        // The minimums hold the expected values still on the sixth pass, where nothing is shown
        // and so nothing completes: the count stays 5 and the requests stay 1 + 4.
        EXPECT_EQ(manager->FindPlacement("Setup")->networks[0].showCount, std::min(close, 5));
        EXPECT_EQ(Helper().LoadRequests("Setup"), 1 + std::min(close, 4));
    }
}

// Three separate reasons for no reload: the asset forbids it, the asset has no AdMob entry, or no
// asset exists for the placement. In each case the load count must stay at 1 after the close.
TEST_F(AdManagerTest, CompletionsOfUnknownOrUnlistedPlacementsAndNoReloadOnCloseAreNotReloaded) {
    // The assets are shared with the manager, so a change made here reaches it.
    placements[3]->reloadOnClose = false;          // Setup
    placements[4]->networks.clear();               // Preview lists no AdMob
    StartAllLoaded();
    manager->ShowInterstitialSetup();
    CloseShown();
    // The completion is still counted although it starts no reload.
    EXPECT_EQ(manager->FindPlacement("Setup")->networks[0].showCount, 1);
    EXPECT_EQ(Helper().LoadRequests("Setup"), 1);
    manager->ShowInterstitialPreview();
    CloseShown();
    EXPECT_EQ(Helper().LoadRequests("Preview"), 1);
    // A placement the helper knows but the app has no asset for.
    Helper().SetLatency("Other", 0);
    // Goes straight to the helper, past the manager, so the manager first hears of this placement
    // through its completion.
    platform::AdsHelper::Instance().LoadInterstitial(platform::AdNetwork::AdMob, platform::AdPlacement("Other"));
    t.Seconds(0.1);
    platform::AdsHelper::Instance().ShowInterstitial(platform::AdNetwork::AdMob, platform::AdPlacement("Other"));
    CloseShown();
    EXPECT_EQ(Helper().LoadRequests("Other"), 1);
}

// Only the setup key is off; detail keeps its default and asks the SDK at once. Home stays
// unloaded because neither InitializeAds nor a home reload has run.
TEST_F(AdManagerTest, NativeReloadsFollowTheirSwitches) {
    SetConfig({{Constants::RC_NATIVE_SETUP_ENABLED, false}});
    manager->ReloadNativeSetup();
    manager->ReloadNativeDetail();
    EXPECT_EQ(Sdk().Requests("unit-setup"), 0);
    EXPECT_EQ(Sdk().Requests("unit-detail"), 1);
    t.Seconds(0.2);
    EXPECT_TRUE(manager->IsDetailNativeLoaded());
    EXPECT_FALSE(manager->IsHomeNativeLoaded());
    EXPECT_EQ(manager->GetNativeDetail()->PlacementId(), "unit-detail");
}

TEST_F(AdManagerTest, TheViewTemplateComesFromTheRemoteValueExactlyAndWithCase) {
    // Paired by index with the fields below: both lists must keep the same order, or a view is
    // checked against the wrong name.
    const char* names[] = {"SmallSolidBlue", "SmallStrokeBlue", "SmallFullSolidBlue", "SmallLongSolidBlue", "LargeFullSolidBlue",
                           "LargeVerticalBlue", "LargeVerticalWhiteCtaBlue", "CategoriesTop", "CategoriesBottom", "Carousel"};
    std::shared_ptr<const engine::SceneObject>* fields[] = {
        &manager->nativeTypeSmallSolidBlue, &manager->nativeTypeSmallStrokeBlue, &manager->nativeTypeSmallFullSolidBlue,
        &manager->nativeTypeSmallLongSolidBlue, &manager->nativeTypeLargeFullSolidBlue, &manager->nativeTypeLargeVerticalBlue,
        &manager->nativeTypeLargeVerticalWhiteCtaBlue, &manager->nativeTypeLargeCategoriesTop,
        &manager->nativeTypeLargeCategoriesBottom, &manager->nativeTypeCarousel};
    // Each template carries its own name, and a created view keeps it, which is how the checks
    // tell which template was used.
    for (size_t i = 0; i < std::size(names); ++i) *fields[i] = std::make_shared<engine::SceneObject>(names[i]);
    engine::SceneObject* parent = engine::SceneObject::Create("Screen");

    struct Case {
        const char* value;
        const char* view;
    };
    // The value and the view name do not always correspond: "lg_cta_solidbluelong" selects
    // LargeFullSolidBlue. The last four rows fall back to SmallSolidBlue: wrong case, empty, a
    // trailing space and an unknown value.
    const Case cases[] = {
        {"sm_cta_solidblue", "SmallSolidBlue"},          {"sm_cta_strokeblue", "SmallStrokeBlue"},
        {"sm_cta_solidbluefull", "SmallFullSolidBlue"},  {"sm_cta_solidbluelong", "SmallLongSolidBlue"},
        {"lg_cta_solidbluelong", "LargeFullSolidBlue"},  {"lg_vertical_cta_blue", "LargeVerticalBlue"},
        {"lg_vertical_white_cta_blue", "LargeVerticalWhiteCtaBlue"},
        {"SM_CTA_SOLIDBLUE", "SmallSolidBlue"},          {"", "SmallSolidBlue"},
        {"lg_vertical_cta_blue ", "SmallSolidBlue"},     {"unknown", "SmallSolidBlue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetConfig({{Constants::RC_NATIVE_HOME_TYPE, std::string(c.value)}, {Constants::RC_NATIVE_DETAIL_TYPE, std::string(c.value)},
                   {Constants::RC_NATIVE_SETUP_TYPE, std::string(c.value)}});
        // The three screens read separate keys but must map a value alike, so all three get the
        // same one.
        for (engine::SceneObject* view : {manager->CreateNativeHome(parent), manager->CreateNativeDetail(parent),
                                          manager->CreateNativeSetup(parent)}) {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->name, c.view);
            EXPECT_EQ(view->Parent(), parent);
        }
    }
    // Only the exact "nat_top" selects the top view; anything else, even "top", gives the bottom
    // one.
    for (auto [position, view] : {std::pair{"nat_top", "CategoriesTop"}, std::pair{"nat_bottom", "CategoriesBottom"},
                                  std::pair{"top", "CategoriesBottom"}, std::pair{"", "CategoriesBottom"}}) {
        SetConfig({{Constants::RC_HOME_NATIVE_POSITION, std::string(position)}});
        EXPECT_EQ(manager->CreateNativeHomeCategories(parent)->name, view) << position;
    }
    EXPECT_EQ(manager->CreateNativeCarousel(parent)->name, "Carousel");

    // An unset template must give a null view and one log line, so callers have to check the
    // result.
    manager->nativeTypeCarousel = nullptr;
    EXPECT_EQ(manager->CreateNativeCarousel(parent), nullptr);
    EXPECT_EQ(CountLog("AdManager: no native view template for the carousel"), 1);
}

TEST_F(AdManagerTest, BannersFollowTheirSwitchesOnAndroidOnly) {
    // All keys off (the defaults): nothing reaches the helper.
    manager->ShowBannerHome();
    manager->ShowBannerDetail();
    manager->ShowBannerSetup();
    EXPECT_TRUE(Helper().Banners().empty());

    SetConfig({{Constants::RC_BANNER_HOME_ENABLED, true}, {Constants::RC_BANNER_DETAIL_ENABLED, true}});
    manager->ShowBannerHome();
    manager->ShowBannerDetail();
    manager->ShowBannerSetup();
    EXPECT_TRUE(Helper().IsBannerShown("Home_Screen")) << "the helper's home-screen placement, not \"Home\"";
    EXPECT_FALSE(Helper().IsBannerShown("Home"));
    EXPECT_TRUE(Helper().IsBannerShown("Detail"));
    EXPECT_FALSE(Helper().IsBannerShown("Setup"));

    // A key switched off while its banner is shown leaves the banner there.
    SetConfig({{Constants::RC_BANNER_HOME_ENABLED, true}});
    // The config just set no longer lists the detail key, and hiding obeys the key just as showing
    // does.
    manager->HideBannerDetail();
    EXPECT_TRUE(Helper().IsBannerShown("Detail"));
    manager->HideBannerHome();
    EXPECT_FALSE(Helper().IsBannerShown("Home_Screen"));

    // The home key is still on and its banner was just hidden, so only the platform can keep it
    // from showing again.
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
    manager->ShowBannerHome();
    EXPECT_FALSE(Helper().IsBannerShown("Home_Screen"));
}
