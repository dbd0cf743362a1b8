// The desktop ads stand-ins: the helper's initialisation, fill and latency, the interstitial
// overlay's close button and the banner height; the mobile ads SDK's creatives, failures and
// registrations.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "platform/ads/DesktopNativeAd.h"
#include "platform/ads/NativeAd.h"
#include "platform/ads/NativeAdLoader.h"
#include "tests/app/ads/AdsFixture.h"

using platform::AdNetwork;
using platform::AdPlacement;
using platform::DesktopAdsHelper;
using platform::NativeAd;

namespace {

class AdsStandInsTest : public testing_ads::AdsFixture {
protected:
    // Home has no entry and so shows the default behaviour, while Detail gets no ad and Setup a
    // slow one. Among the units, strict fills but refuses two kinds of registration, and empty
    // fails with a message of its own.
    AdsStandInsTest()
        : AdsFixture({{"ads", {{"initDelaySeconds", 0.5}, {"placements", {{"Detail", {{"fill", false}}}, {"Setup", {{"latencySeconds", 2}}}}}}},
                      {"mobileAds",
                       {{"latencySeconds", 0.1},
                        {"units", {{"pinned", {{"creative", "ads/creatives/Trailmate.json"}}},
                                   {"strict", {{"refuse", {"callToAction", "icon"}}}},
                                   {"empty", {{"fill", false}, {"failMessage", "No fill."}}}}}}}}) {}

    // Filled in by the loader's handlers: an answered request sets either ad or failure, and
    // clicks goes on counting afterwards. It is shared so that the handlers can watch it without
    // owning it.
    struct Result {
        std::shared_ptr<NativeAd> ad;
        std::string failure;
        int clicks = 0;
    };
    // One request of a unit, answered.
    std::shared_ptr<Result> LoadOne(const std::string& unit) {
        // The handlers are added before LoadAd so that no answer is missed, and 0.15 s is stepped
        // to pass the configured latency of 0.1 s.
        auto result = std::make_shared<Result>();
        auto loader = platform::MobileAds::Instance().CreateNativeAdLoader(unit);
        // Weak: the ad keeps its loader, whose handlers must not keep the ad in turn.
        std::weak_ptr<Result> weak = result;
        // The handlers use the locked pointer directly, so a caller must hold on to the Result for
        // as long as its ad may still be clicked.
        loader->NativeAdLoaded.Add(result.get(), 0, [weak](const std::shared_ptr<NativeAd>& ad) { weak.lock()->ad = ad; });
        loader->FailedToLoad.Add(result.get(), 0, [weak](const std::string& m) { weak.lock()->failure = m; });
        loader->NativeAdClicked.Add(result.get(), 0, [weak] { ++weak.lock()->clicks; });
        loader->LoadAd({});
        t.Seconds(0.15);
        return result;
    }
    void LoadHelper(const char* name) { platform::AdsHelper::Instance().LoadInterstitial(AdNetwork::AdMob, AdPlacement(name)); }
    bool Ready(const char* name) { return platform::AdsHelper::Instance().IsInterstitialReady(AdNetwork::AdMob, AdPlacement(name)); }
};

// Keeps the placement names in the order they complete, so a completion raised twice shows up as a
// second entry.
struct Completions {
    std::vector<std::string> seen;
    void OnCompleted(AdNetwork, const AdPlacement& p) { seen.push_back(p.Name()); }
};

}  // namespace

TEST_F(AdsStandInsTest, InterstitialsLoadAfterAdMobIsUpAsEachPlacementIsConfigured) {
    platform::AdsHelper& helper = platform::AdsHelper::Instance();
    helper.Initialize();
    EXPECT_FALSE(helper.IsInitialized(AdNetwork::AdMob));
    // Just past the configured 0.5 s; the loads below are asked for only after AdMob is up.
    t.Seconds(0.55);
    ASSERT_TRUE(helper.IsInitialized(AdNetwork::AdMob));
    for (const char* name : {"Home", "Detail", "Setup"}) LoadHelper(name);
    // Counted from the load requests, the checks fall at 0.9 s, 1.1 s and 2.1 s: before and after
    // the default 1 s for Home, then after the 2 s for Setup. Detail does not become ready at all.
    t.Seconds(0.9);
    EXPECT_FALSE(Ready("Home")) << "the default latency is 1 s";
    t.Seconds(0.2);
    EXPECT_TRUE(Ready("Home"));
    EXPECT_FALSE(Ready("Detail")) << "no fill";
    EXPECT_FALSE(Ready("Setup"));
    t.Seconds(1.0);
    EXPECT_TRUE(Ready("Setup"));
    EXPECT_EQ(CountLog("Ads helper: no fill for the interstitial Detail"), 1);
    LoadHelper("Home");
    EXPECT_EQ(Helper().LoadRequests("Home"), 1) << "a ready placement is left as it is";
}

TEST_F(AdsStandInsTest, TheOverlayClosesOnATapOfItsCloseButtonOnly) {
    Completions completions;
    platform::AdsHelper::Instance().InterstitialAdCompleted().Add(&completions, &Completions::OnCompleted);
    platform::AdsHelper::Instance().Initialize();
    t.Seconds(0.55);
    // Without latency the interstitial is ready within the two frames stepped below.
    Helper().SetLatency("", 0);
    LoadHelper("Home");
    t.Frames(2);
    platform::AdsHelper::Instance().ShowInterstitial(AdNetwork::AdMob, AdPlacement("Home"));
    ASSERT_NE(Helper().ShownInterstitial(), nullptr);
    EXPECT_FALSE(Ready("Home")) << "shown, no longer ready";

    auto close = DesktopAdsHelper::CloseButtonRect(engine::Screen::Width(), engine::Screen::Height());
    // Press and release are both queued before a frame is stepped, as in a quick tap; the frames
    // after it give the overlay time to react.
    auto tap = [this](engine::Vector2 at) {
        t.InputSource().PointerDown(at);
        t.InputSource().PointerUp();
        t.Frames(3);
    };
    // This tap is level with the button but 40 pixels to the left of its edge, and the next one is
    // in the middle of the screen. Neither may close the overlay or report it as completed.
    tap({close.x - 40.0f, close.y + close.height / 2});
    tap({static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2});
    EXPECT_NE(Helper().ShownInterstitial(), nullptr);
    EXPECT_TRUE(completions.seen.empty());
    tap({close.x + close.width / 2, close.y + close.height / 2});
    EXPECT_EQ(Helper().ShownInterstitial(), nullptr);
    EXPECT_EQ(completions.seen, std::vector<std::string>{"Home"});
    // The overlay is gone, so a further close has nothing to do and returns false instead of
    // completing the placement again.
    EXPECT_FALSE(Helper().CloseInterstitial()) << "raised once";
    EXPECT_EQ(Helper().ShowCount("Home"), 1);
}

TEST_F(AdsStandInsTest, TheSmartBannerHeightFollowsTheScreenHeightInDensityPixels) {
    struct Case {
        int height;
        float dpi;
        int pixels;
    };
    // The height in density pixels is height * 160 / dpi: up to 400 gives a banner of 32, up to
    // 720 one of 50, and above that 90, turned back into pixels. For 2340 at 420 that is 891, so
    // 90 * 420 / 160 = 236.25, cut to 236. For 800 at 240 it is 533, so 50 * 240 / 160 = 75. The
    // 160 dpi cases sit on both sides of each limit.
    const Case cases[] = {{2340, 420, 236}, {800, 240, 75}, {400, 160, 32}, {401, 160, 50}, {720, 160, 50}, {721, 160, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(DesktopAdsHelper::SmartBannerHeight(c.height, c.dpi), c.pixels) << c.height << " at " << c.dpi;
}

TEST_F(AdsStandInsTest, NativeAdsAreServedFromTheCreativesInTurnOrPinned) {
    auto first = LoadOne("any");
    auto second = LoadOne("other");
    auto pinned = LoadOne("pinned");
    // Stops here if a request went unanswered, since the checks below dereference all three ads.
    ASSERT_TRUE(first->ad && second->ad && pinned->ad);
    EXPECT_EQ(first->ad->GetHeadlineText(), "Skyline Weather: 14-day forecast");
    // A different unit gets the next creative, so the turn is shared between units and not counted
    // for each one. A pinned unit gets its own creative whatever the turn.
    EXPECT_EQ(second->ad->GetHeadlineText(), "Puzzle Garden");
    EXPECT_EQ(pinned->ad->GetHeadlineText(), "Trailmate – offline hiking maps");
    EXPECT_EQ(pinned->ad->GetIconTexture(), nullptr) << "that creative has no icon";
    ASSERT_EQ(first->ad->GetTexture2DImages().size(), 1u);
    EXPECT_EQ(first->ad->GetTexture2DImages()[0]->Width(), 1200);
    EXPECT_NE(first->ad->GetAdChoicesLogoTexture(), nullptr);
    EXPECT_EQ(Sdk().Requests("any"), 1);
}

TEST_F(AdsStandInsTest, AUnitThatDoesNotFillFailsWithItsMessage) {
    auto r = LoadOne("empty");
    EXPECT_EQ(r->ad, nullptr);
    EXPECT_EQ(r->failure, "No fill.");
    Sdk().SetFail("", "Network error");
    // The unit had no trouble of its own, so the message can only come from the failure set just
    // above.
    EXPECT_EQ(LoadOne("any")->failure, "Network error");
    Sdk().SetFill("");
    // This unit was configured not to fill and failed at the start of the test; now it gets an ad.
    EXPECT_NE(LoadOne("empty")->ad, nullptr) << "fill for all units clears their own settings";
}

TEST_F(AdsStandInsTest, RegistrationsNeedALiveObjectOnACanvasAndAreRefusedAsTheUnitSays) {
    engine::SceneObject* object = engine::SceneObject::Create("Part");
    object->AddComponent<engine::ui::RectTransform>();
    object->AddComponent<engine::ui::Image>();
    // Unlike the first object, this one has neither a RectTransform nor an Image, so it takes up
    // no area that could be tapped.
    engine::SceneObject* bare = engine::SceneObject::Create("NoArea");
    auto open = LoadOne("any");
    auto strict = LoadOne("strict");
    ASSERT_TRUE(open->ad && strict->ad);
    EXPECT_TRUE(open->ad->RegisterCallToActionObject(object));
    EXPECT_FALSE(open->ad->RegisterHeadlineObject(nullptr));
    EXPECT_FALSE(open->ad->RegisterImageObjects({}));
    EXPECT_FALSE(open->ad->RegisterBodyObject(bare)) << "nothing on a canvas to tap";
    // The same object was accepted by the other ad, so the refusal comes from the unit's refuse
    // list. The list is applied per kind of asset: callToAction and icon are turned down, while
    // the headline goes through.
    EXPECT_FALSE(strict->ad->RegisterCallToActionObject(object));
    EXPECT_FALSE(strict->ad->RegisterIconObject(object));
    EXPECT_TRUE(strict->ad->RegisterHeadlineObject(object));

    // Registered() and Click() are reached through the desktop class, so the ad is cast back from
    // the general interface.
    auto ad = std::dynamic_pointer_cast<platform::DesktopNativeAd>(open->ad);
    EXPECT_EQ(ad->Registered(platform::NativeAdAsset::CallToAction), std::vector<engine::SceneObject*>{object});
    ad->Click();
    EXPECT_EQ(open->clicks, 1);
    engine::Object::Destroy(object);
    // Destruction is completed by the frame, so the list of registered objects is read only after
    // it.
    t.Frames(1);
    EXPECT_TRUE(ad->Registered(platform::NativeAdAsset::CallToAction).empty()) << "a destroyed object is no area";
}

TEST_F(AdsStandInsTest, ABadCreativeIsReportedAndTheLoadFails) {
    testing_support::TempFolder content("pellar-ads-content");
    // The folder becomes the content root below, so it gets a build.json of its own, with no
    // scenes.
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(content.File("build.json"), R"({"scenes": []})"));
    std::filesystem::create_directories(content.File("ads/creatives"));
    struct Case {
        const char* body;
        const char* problem;
    };
    // The expected texts are beginnings only: the icon case stops after the field name because the
    // rest depends on why the image cannot be loaded. Text that is cut off and JSON of the wrong
    // kind give the same message.
    const Case cases[] = {
        {"[1, 2]", "ads/creatives/Bad.json: not a JSON object"},
        {"{\"headline\": 5}", "ads/creatives/Bad.json: headline: expected a text or null"},
        {"{\"icon\": \"ads/none.png\"}", "ads/creatives/Bad.json: icon: "},
        {"{\"images\": \"ads/a.png\"}", "ads/creatives/Bad.json: images: expected a list of content paths"},
        {"{\"headline\": \"trunc", "ads/creatives/Bad.json: not a JSON object"},
    };
    ASSERT_TRUE(engine::Content::SetRoot(content.Path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The same path is rewritten for each case, so Load has to read the file again each time.
        ASSERT_TRUE(engine::FileUtil::WriteAtomic(content.File("ads/creatives/Bad.json"), c.body));
        std::string error;
        EXPECT_EQ(platform::NativeAdCreative::Load("ads/creatives/Bad.json", error), nullptr);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the expected text.
        EXPECT_EQ(error.rfind(c.problem, 0), 0u) << error;
    }
    // Bad.json still holds the last case, the truncated text, which is why the log line checked at
    // the end says it is not a JSON object. As the only creative listed, it leaves the SDK with
    // nothing to serve.
    platform::ServiceSettings::Set({{"mobileAds", {{"latencySeconds", 0}, {"creatives", {"ads/creatives/Bad.json"}}}}});
    t.Restart();  // the SDK is made again on first use, with the settings of now
    auto r = LoadOne("any");
    EXPECT_EQ(r->ad, nullptr);
    EXPECT_EQ(r->failure, "Internal error: no creative to serve");
    EXPECT_EQ(CountLog("Mobile ads: ads/creatives/Bad.json: not a JSON object"), 1);
}
