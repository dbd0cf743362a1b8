// The catalog screens on the shipped start scene, driven as the navigator and the layout's controls
// drive them: the detail layout table with rotation on and off, the one native view of a screen,
// the ads the screens restore when the prepare screen closes, the after-detail reminder at counts
// 2, 6 and 10, the home arrangements, the carousel's ad on page changes, and the scene preview's
// additive load and unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <variant>
#include <string>

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativeLoader.h"
#include "app/ads/Session.h"
#include "app/catalog/DialogApplyReminder.h"
#include "app/catalog/ScreenDetail.h"
#include "app/catalog/ScreenDetailCarousel.h"
#include "app/catalog/ScreenDetailVideo.h"
#include "app/catalog/ScreenHomeCategories.h"
#include "app/catalog/ScreenPrepare.h"
#include "app/catalog/CategoryCount.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/catalog/WallpapersUI.h"
#include "app/services/Constants.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuMemory.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/ads/DesktopMobileAds.h"
#include "tests/app/catalog/StartSceneFixture.h"

using app::Constants;

namespace {

// Holds the start scene with its navigator and ad manager, plus shorthands for what the tests read
// most. Ads are not started by SetUp: a test that needs them calls StartAds, and one that doesn't
// runs without a loaded ad.
class CatalogScreens : public testing_catalog::StartSceneFixture {
protected:
    explicit CatalogScreens(const std::string& backend = "gles")
        : StartSceneFixture("tests/scenarios/ads/services.json", "540x1170", "", backend) {}
    // The base set-up has to come first, since the objects looked up here live in the scene it
    // brings up. If the assertion fails, gtest skips the test body, so tests use both pointers
    // without checking them.
    void SetUp() override {
        StartSceneFixture::SetUp();
        Frames(1);
        navigator = Find<app::WallpapersUI>("WallpapersUI");
        ads = Find<app::AdManager>("AdManager");
        ASSERT_TRUE(navigator && ads);
    }
    // The remote services and the ads stand-ins up, with these remote values, and every native
    // loader holding an ad.
    void StartAds(const std::map<std::string, platform::ConfigDefault>& config = {}) {
        // The order matters: the remote services come up first, then the values are set, and only
        // then do the ads start, so the loaders begin with this test's values in place. The wait
        // at the end gives the requested natives time to arrive.
        Script("remote start\nremote wait\n");
        SetConfig(config);
        Script("ads start\nnative reload home\nnative reload detail\nnative reload setup\nwait 2\n");
        ASSERT_TRUE(ads->GetNativeHome()->IsLoaded() && ads->GetNativeSetup()->IsLoaded());
        // The detail loader holds one too unless detail natives are switched off.
        ASSERT_NE(ads->GetNativeDetail()->IsLoaded(), config.count(Constants::RC_NATIVE_DETAIL_ENABLED) &&
                                                          !std::get<bool>(config.at(Constants::RC_NATIVE_DETAIL_ENABLED)));
    }
    // An unknown name is recorded as a failure but does not stop the test, and the caller gets
    // null.
    std::shared_ptr<const app::WallpaperItem> Item(const std::string& name) {
        for (const auto& item : navigator->GetWallpaperItemList()->wallpapers)
            if (item->SceneName() == name) return item;
        ADD_FAILURE() << "no wallpaper " << name;
        return nullptr;
    }
    // A path with no object gives false as well, so a negative check with this helper relies on
    // the path being spelled correctly.
    bool Active(const std::string& path) {
        engine::SceneObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    static bool Banner(const char* placement) { return platform::DesktopAdsHelper::Current().IsBannerShown(placement); }
    // The count keeps running over the whole test, so callers take it before an action and compare
    // the difference afterwards.
    static int NativeRequests(const char* unit) { return platform::DesktopMobileAds::Current().Requests(unit); }

    // Both point into the loaded start scene, which owns them. They are valid as long as that
    // scene stays loaded, which it does even while a preview scene is open beside it.
    app::WallpapersUI* navigator = nullptr;
    app::AdManager* ads = nullptr;
};

// The screens drawn every frame on the null backend, whose record says what the device holds and draws.
class CatalogScreensDrawn : public CatalogScreens {
protected:
    CatalogScreensDrawn() : CatalogScreens("null") {}
};

}  // namespace

// In this table, with rotation off and natives on, each layout shows the native ad, the banner
// layout included. Rotation gives the native layouts a banner and leaves the banner layout with a
// native. Natives off gives a banner. An unknown layout name falls back to the LayoutNativeBottom
// variant, yet causes no reload, so the reload follows the configured name and not the variant on
// show.
TEST_F(CatalogScreens, TheDetailLayoutTableDecidesTheVariantAndTheAdKind) {
    StartAds({{Constants::RC_BANNER_DETAIL_ENABLED, true}});
    auto* detail = Find<app::ScreenDetailVideo>("Canvas/ScreenDetailVideo");
    const std::string me = "Canvas/ScreenDetailVideo/";
    struct Case {
        const char* layout;
        bool rotate, natives;
        const char* variant;
        bool native;    // the native ad displayed (one more view on the detail loader)
        bool reloads;   // back asks for the next detail native (a native layout, with detail natives on)
    } cases[] = {
        {"layout_native_bottom", false, true, "LayoutNativeBottom", true, true},
        {"layout_banner_bottom", false, true, "LayoutBannerBottom", true, false},
        {"layout_banner_bottom", true, true, "LayoutBannerBottom", true, false},
        {"layout_native_mid", true, true, "LayoutNativeMid", false, true},
        {"layout_native_mid", false, false, "LayoutNativeMid", false, false},
        {"layout_native_bottom", true, true, "LayoutNativeBottom", false, true},
        {"layout_sideways", false, true, "LayoutNativeBottom", true, false},
    };
    // Set by the first case and kept for the rest. That case must show a native ad in
    // LayoutNativeBottom, because the later parent check names that variant's slot; putting
    // another native case first would break it.
    engine::SceneObject* firstView = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.rotate ? ", rotating" : "") + (c.natives ? "" : ", natives off"));
        // With no minimum of views every reload asks for a fresh ad, so a reload shows as a request.
        SetConfig({{Constants::RC_BANNER_DETAIL_ENABLED, true}, {Constants::RC_DETAIL_LAYOUT, std::string(c.layout)},
                   {Constants::RC_DETAIL_ROTATE_ADS, c.rotate}, {Constants::RC_NATIVE_DETAIL_ENABLED, c.natives},
                   {Constants::RC_NATIVE_MIN_VIEW_COUNT, int32_t{0}}});
        // Taken after the new values are set and before the screen opens, so the difference is
        // what this one opening adds.
        int views = ads->GetNativeDetail()->ViewCount();
        detail->Open(Item("Gems"));
        for (const char* v : {"LayoutNativeBottom", "LayoutNativeMid", "LayoutBannerBottom"})
            EXPECT_EQ(Object(me + v)->ActiveSelf(), std::string(v) == c.variant) << v;
        EXPECT_EQ(ads->GetNativeDetail()->ViewCount() - views, c.native ? 1 : 0);
        // Banners are enabled in all cases, so the detail screen shows exactly one kind of ad: a
        // banner whenever it displays no native.
        EXPECT_EQ(Banner("Detail"), !c.native);
        if (c.native && !firstView) {
            firstView = detail->NativeView();
            ASSERT_NE(firstView, nullptr);
            EXPECT_EQ(firstView->Parent(), Object(me + c.variant + "/AdParent")) << "created in the variant's ad slot";
        }
        // Runs in cases without a native ad too: the view made earlier is neither destroyed nor
        // moved to the variant now active.
        if (firstView) {
            EXPECT_EQ(detail->NativeView(), firstView) << "one view for the screen's lifetime, where it was made";
            EXPECT_EQ(firstView->Parent(), Object(me + "LayoutNativeBottom/AdParent"));
        }
        Script("wait 1.5\n");  // no load under way
        ASSERT_FALSE(ads->GetNativeDetail()->IsLoading());
        // Counted once the loader is idle, so that a difference after Back can come only from
        // closing the screen.
        int requests = NativeRequests("pellar-native-detail");
        detail->Back();
        EXPECT_FALSE(Banner("Detail"));
        EXPECT_EQ(NativeRequests("pellar-native-detail") - requests, c.reloads ? 1 : 0);
        Script("wait 1.5\n");  // the next detail ad has loaded
        EXPECT_TRUE(Active("Canvas/ScreenWallpapers"));
        EXPECT_FALSE(Active("Canvas/ScreenDetailVideo"));
    }
}

// Goes through the prepare screen twice, first over a detail screen with a banner, then over one
// with a native ad. What comes back on closing depends on the layout beneath, while the reload of
// the setup native depends on the prepare screen's own layout.
TEST_F(CatalogScreens, ClosingThePrepareScreenRestoresTheAdsOfTheScreensBeneath) {
    StartAds({{Constants::RC_BANNER_DETAIL_ENABLED, true}, {Constants::RC_BANNER_SETUP_ENABLED, true},
              {Constants::RC_DETAIL_LAYOUT, std::string("layout_banner_bottom")}, {Constants::RC_NATIVE_DETAIL_ENABLED, false},
              {Constants::RC_SETUP_LAYOUT, std::string("layout_banner_bottom")}, {Constants::RC_NATIVE_MIN_VIEW_COUNT, int32_t{0}}});
    auto* prepare = Find<app::ScreenPrepare>("Canvas/ScreenPrepare");
    navigator->OpenScreenDetail(Item("Gems"));
    EXPECT_TRUE(Banner("Detail"));
    navigator->ClickApplyScreenDetail();
    EXPECT_FALSE(Banner("Detail")) << "the prepare screen takes the place of the detail banner";
    EXPECT_TRUE(Banner("Setup"));
    // This has to be checked before the second half, where the prepare screen opens with a native
    // layout and makes its view.
    EXPECT_EQ(prepare->NativeView(), nullptr) << "a banner layout shows no native ad";
    Script("wait 1.5\n");
    ASSERT_FALSE(ads->GetNativeSetup()->IsLoading());
    // The loader must be idle first, or a request already under way could be mistaken for one made
    // by Back.
    int requests = NativeRequests("pellar-native-setup");
    prepare->Back();
    EXPECT_FALSE(Banner("Setup"));
    EXPECT_EQ(NativeRequests("pellar-native-setup"), requests) << "no setup native reload for a banner layout";
    EXPECT_TRUE(Banner("Detail")) << "the banner variant beneath shows its banner again";

    // The native variant beneath gets no banner back.
    Find<app::ScreenDetailVideo>("Canvas/ScreenDetailVideo")->Back();
    // These values leave out RC_SETUP_LAYOUT, so the prepare screen uses its default layout, and
    // leave out the switch that turned detail natives off.
    SetConfig({{Constants::RC_BANNER_DETAIL_ENABLED, true}, {Constants::RC_DETAIL_LAYOUT, std::string("layout_native_mid")},
               {Constants::RC_NATIVE_MIN_VIEW_COUNT, int32_t{0}}});
    navigator->OpenScreenDetail(Item("Gems"));
    navigator->ClickApplyScreenDetail();
    EXPECT_NE(prepare->NativeView(), nullptr) << "the default setup layout carries the native ad";
    Script("wait 1.5\n");
    ASSERT_FALSE(ads->GetNativeSetup()->IsLoading());
    // Taken again, because opening the prepare screen with a native ad may itself have led to a
    // request since the first count.
    requests = NativeRequests("pellar-native-setup");
    prepare->Back();
    EXPECT_EQ(NativeRequests("pellar-native-setup") - requests, 1) << "a native layout asks for the next setup ad";
    EXPECT_FALSE(Banner("Detail"));
}

TEST_F(CatalogScreens, WithTheClickLimitReachedThePrepareScreenHidesItsNativeView) {
    StartAds({{Constants::RC_SESSION_MAX_AD_CLICKS, int32_t{1}}});
    auto* prepare = Find<app::ScreenPrepare>("Canvas/ScreenPrepare");
    // The first opening, with ads still allowed, makes the view. Without it the second opening
    // would have no view whose hiding could be checked.
    prepare->Open();
    ASSERT_NE(prepare->NativeView(), nullptr);
    EXPECT_TRUE(prepare->NativeView()->ActiveSelf());
    prepare->Back();
    // With a limit of 1, this single click is enough to reach it, and the assertion below confirms
    // that before the screen opens again.
    app::Session::IncrementAdClicks();
    ASSERT_TRUE(app::Session::AdsHidden());
    prepare->Open();
    EXPECT_FALSE(prepare->NativeView()->ActiveSelf());
    EXPECT_EQ(ads->GetNativeSetup()->WaitingListeners(), 0u) << "nothing registered while ads are hidden";
}

// The count's remainder by the frequency must equal the minimum: 2, 6 and 10 each leave 2 when
// divided by 4, while 3 leaves 3 and 4 leaves 0. The loop runs to 11 to show that the count after
// the last match brings no reminder.
TEST_F(CatalogScreens, TheAfterDetailReminderComesAtCountsTwoSixAndTenOfferingEntriesZeroOneZero) {
    SetConfig({{Constants::RC_REMINDER_APPLY_WLP_SEEN_MIN, int32_t{2}}, {Constants::RC_REMINDER_APPLY_FREQUENCY, int32_t{4}}});
    auto* dialog = Find<app::DialogApplyReminder>("Canvas/DialogApplyReminder");
    auto* detail = Find<app::ScreenDetailVideo>("Canvas/ScreenDetailVideo");
    const auto& main = navigator->GetWallpaperItemList()->wallpapers;
    std::vector<int> shownAt;
    std::vector<std::shared_ptr<const app::WallpaperItem>> offered;
    for (int count = 1; count <= 11; ++count) {
        // The opened wallpaper is the same each time and is neither of the two offered, so the
        // alternation between entries 0 and 1 can't come from the wallpaper just seen.
        navigator->HomeClickWallpaper(main[3]);
        ASSERT_EQ(navigator->ScreenDetailOpenCount(), count);
        detail->Back();
        // The card's own flag tells whether the dialog is up, so it is read after Back and before
        // Dismiss.
        if (Object("Canvas/DialogApplyReminder/Card")->ActiveSelf()) {
            shownAt.push_back(count);
            offered.push_back(dialog->Offered());
            // Closing it here keeps a reminder from still being up in the next pass and being
            // counted there a second time.
            dialog->Dismiss();
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(offered, (std::vector<std::shared_ptr<const app::WallpaperItem>>{main[0], main[1], main[0]}));
    EXPECT_EQ(navigator->ScreenDetailOpenCount(), 11) << "leaving the detail screen never resets the count";
}

TEST_F(CatalogScreens, TwoBackPressesOnHomeOfferTwoDifferentWallpapersWhateverTheCounters) {
    navigator->OpenScreenHomeCategories();
    auto* dialog = Find<app::DialogApplyReminder>("Canvas/DialogApplyReminder");
    // Starts as null, so the first comparison also shows that something was offered at all.
    std::shared_ptr<const app::WallpaperItem> last;
    for (int press = 0; press < 12; ++press) {
        // The key goes through the input path, as a user's back press would, and the two frames
        // let the screen react before the card is read.
        Script("key Escape\nframes 2\n");
        ASSERT_TRUE(Object("Canvas/DialogApplyReminder/Card")->ActiveSelf()) << "press " << press;
        EXPECT_NE(dialog->Offered(), last) << "press " << press;
        last = dialog->Offered();
        dialog->Dismiss();
    }
    // Each press counts as one opening of the dialog, though no reminder values were set and no
    // detail screen was opened.
    EXPECT_EQ(navigator->DialogApplyReminderOpenCount(), 12);
}

TEST_F(CatalogScreens, HomeShowsOneButtonSetByTheNativePositionAndBothOpenTheSameCarousels) {
    StartAds({{Constants::RC_INT_HOME_ENABLED, false}});
    auto* home = Find<app::ScreenHomeCategories>("Canvas/ScreenHomeCategories");
    auto* carousel = Find<app::ScreenDetailCarousel>("Canvas/ScreenDetailCarousel");
    const std::string me = "Canvas/ScreenHomeCategories/";
    navigator->OpenScreenHomeCategories();
    // No position has been set yet, so this is the default arrangement, the same one that
    // nat_bottom selects below.
    EXPECT_TRUE(Active(me + "LayoutA/Premium"));
    EXPECT_FALSE(Active(me + "LayoutB/Premium"));
    ASSERT_NE(home->NativeView(), nullptr);
    EXPECT_EQ(home->NativeView()->name, "NativeLargeCategoriesBottom");

    for (const char* layout : {"LayoutA", "LayoutB"}) {
        // Making one side a std::string compares the text and not the addresses of two literals.
        // LayoutB goes with nat_top and LayoutA with nat_bottom.
        SetConfig({{Constants::RC_INT_HOME_ENABLED, false},
                   {Constants::RC_HOME_NATIVE_POSITION, std::string(layout == std::string("LayoutB") ? "nat_top" : "nat_bottom")}});
        // The arrangement is checked after the screen is opened again, since opening is what puts
        // the new position into effect.
        navigator->OpenScreenHomeCategories();
        Frames(1);
        EXPECT_TRUE(Active(me + layout + "/Hot")) << layout;
        EXPECT_TRUE(home->NativeView()->ActiveSelf()) << "shown again on every opening";
        for (const char* category : {"Premium", "Hot", "Fresh"}) {
            // Pressed, not tapped: the view made for the bottom arrangement stays where it was made
            // and covers the lowest button of the top one.
            Find<engine::ui::Button>(me + layout + "/" + category)->Press();
            ASSERT_TRUE(carousel->Category()) << layout << " " << category;
            EXPECT_EQ(carousel->Category()->CategoryName, category) << layout;
            EXPECT_FALSE(home->NativeView()->ActiveSelf()) << "the home ad hides before the carousel opens";
            // Hiding the view is not enough: a listener left waiting would receive the next ad
            // while the carousel covers the home screen.
            EXPECT_EQ(ads->GetNativeHome()->WaitingListeners(), 0u) << "and a later ad is not delivered to home";
            carousel->Back();
            // Gives the screens time to settle before the next button is pressed.
            Script("wait 0.5\n");
        }
    }
    // The view was made in the default arrangement, and its name is still the same after LayoutB
    // was shown, so it was not made anew for that arrangement.
    EXPECT_EQ(home->NativeView()->name, "NativeLargeCategoriesBottom") << "the view keeps the template it was made from";
}

TEST_F(CatalogScreens, TheCarouselCountsPagesAndRedisplaysItsAdOnEveryChange) {
    // The held ad stays the one handed out for ten views.
    StartAds({{Constants::RC_NATIVE_MIN_VIEW_COUNT, int32_t{10}}});
    auto* carousel = Find<app::ScreenDetailCarousel>("Canvas/ScreenDetailCarousel");
    auto premium = navigator->CategoryPremium;
    ASSERT_TRUE(premium);
    // The views are compared from here on as differences, because the loader may already have
    // counted some.
    int views = ads->GetNativeDetail()->ViewCount();
    navigator->OpenScreenDetailFirstWallpaper();
    EXPECT_EQ(carousel->Category(), premium);
    EXPECT_EQ(navigator->ScreenDetailOpenCount(), 1) << "the first page counts at once";
    ASSERT_NE(carousel->NativeView(), nullptr);
    EXPECT_EQ(carousel->NativeView()->Parent(), Object("Canvas/ScreenDetailCarousel/AdParent"));
    EXPECT_EQ(ads->GetNativeDetail()->ViewCount(), views + 1);
    Script("swipe Canvas/ScreenDetailCarousel/Pages 1\n");
    EXPECT_EQ(navigator->ScreenDetailOpenCount(), 2);
    EXPECT_EQ(ads->GetNativeDetail()->ViewCount(), views + 2) << "each change shows the held ad again";
    // Premium has three pages, 0 to 2, and the carousel stands on page 1. Asking for five more
    // stops at page 2, which raises the open count from 2 to 3. The next swipe has nowhere to go,
    // so the count stays at 3: it follows page changes, not gestures.
    Script("swipe Canvas/ScreenDetailCarousel/Pages 5\n");  // only one page further exists
    Script("swipe Canvas/ScreenDetailCarousel/Pages 1\n");  // settles on the same last page
    EXPECT_EQ(navigator->ScreenDetailOpenCount(), 3);
    EXPECT_EQ(carousel->CurrentDetailIndex(), 2);

    // Apply hides the ad; closing the prepare screen brings it back unless ads are hidden now.
    carousel->OnClickApplyButton();
    // Apply hands over the page that is showing, index 2, and not the page the carousel opened
    // with.
    EXPECT_EQ(navigator->SelectedWallpaper(), premium->Wallpapers[2]);
    EXPECT_FALSE(carousel->NativeView()->ActiveSelf());
    Find<app::ScreenPrepare>("Canvas/ScreenPrepare")->Back();
    EXPECT_TRUE(carousel->NativeView()->ActiveSelf());

    // Another category rebuilds the pages from scratch.
    carousel->Back();
    navigator->OpenScreenDetailCarousel(Find<app::ScreenHomeCategories>("Canvas/ScreenHomeCategories")->CategoryFresh);
    Frames(1);
    // None of the Premium names is in this set, so a page left over from the first category would
    // appear as an extra name. The order of the pages is not checked.
    std::set<std::string> pages;
    for (const auto& child : Object("Canvas/ScreenDetailCarousel/Pages/Content")->Children()) pages.insert(child->name);
    EXPECT_EQ(pages, (std::set<std::string>{"Fireflies", "FloatingRoom", "Planets", "BrickWall", "Galaxy", "Aquarium"}));
}

TEST_F(CatalogScreens, TheScenePreviewLoadsBesideTheAppAndLeavesNothingBehind) {
    auto* preview = Find<app::ScreenDetail>("Canvas/ScreenDetail");
    auto* scenes = engine::SceneManager::Current();
    // The later count of 2 means "loaded beside the app" only because exactly one scene is loaded
    // at the start.
    ASSERT_EQ(scenes->SceneCount(), 1);
    // The name is copied now because the preview's scene becomes the active one further on.
    const std::string app = scenes->GetActiveScene()->Name();
    preview->Open(Item("Planets"));
    EXPECT_TRUE(Active("Canvas/ScreenDetail"));
    Frames(1);
    engine::Scene* planets = scenes->GetSceneByName("Planets");
    ASSERT_NE(planets, nullptr) << "loaded additively";
    EXPECT_EQ(scenes->SceneCount(), 2);
    EXPECT_NE(scenes->GetSceneByName(app), nullptr) << "the app's scene stays";
    // The scene is loaded after one frame, but is looked for as the active scene only after these
    // further ones.
    Frames(2);
    EXPECT_EQ(scenes->GetActiveScene(), planets);
    engine::Camera* redirected = nullptr;
    // The list of cameras spans all loaded scenes, so the preview's camera is picked out by the
    // scene its object belongs to.
    for (engine::Camera* camera : engine::Camera::AllCameras())
        if (camera->GetSceneObject()->GetScene() == planets) redirected = camera;
    ASSERT_NE(redirected, nullptr);
    // Drawing into the screen's texture is what makes the scene appear inside the preview instead
    // of over the app.
    EXPECT_EQ(redirected->TargetTexture(), preview->renderTexture);

    preview->Back();
    // The scene is gone only after frames have run, so checking straight after Back would be too
    // early.
    Frames(2);
    EXPECT_EQ(scenes->SceneCount(), 1);
    EXPECT_EQ(scenes->GetSceneByName("Planets"), nullptr);
    // A camera left behind would belong to no scene of the app, so each one remaining is checked
    // by its scene's name.
    for (engine::Camera* camera : engine::Camera::AllCameras()) EXPECT_EQ(camera->GetSceneObject()->GetScene()->Name(), app);
    EXPECT_TRUE(Active("Canvas/ScreenWallpapers"));
    EXPECT_FALSE(Active("Canvas/ScreenDetail"));
}

TEST_F(CatalogScreensDrawn, AScenePreviewOpenedAndClosedTenTimesGivesBackWhatItHeldEachTime) {
    // The assertion confirms that the fixture really chose the null backend, whose record the
    // whole test reads.
    engine::NullBackend* device = engine::NullBackend::Current();
    ASSERT_NE(device, nullptr);
    Frames(2);
    auto* preview = Find<app::ScreenDetail>("Canvas/ScreenDetail");
    engine::AssetDatabase& assets = engine::AssetDatabase::Instance();
    using Kind = engine::GpuMemory::Kind;
    // The engine's tallies and what the device was given and not given back; the draws of a frame
    // (they vary with the screens' animations, so they are not compared between openings).
    struct Held {
        size_t assets;
        engine::GpuMemory::Tally textures, targets, buffers;
        engine::NullBackend::Live onDevice;
        size_t draws;
        // Leaves out draws, which makes EXPECT_EQ on two of these a comparison of what is held and
        // not of what was drawn.
        bool operator==(const Held& o) const {
            return assets == o.assets && textures == o.textures && targets == o.targets && buffers == o.buffers &&
                   onDevice == o.onDevice;
        }
    };
    // Takes one frame of its own, so each call moves the app forward. The record is cleared first,
    // which limits the draw count to that frame.
    auto held = [&] {
        device->ClearRecord();
        Frames(1);
        return Held{assets.LoadedCount(),
                    engine::GpuMemory::Live(Kind::Texture),
                    engine::GpuMemory::Live(Kind::RenderTarget),
                    engine::GpuMemory::Live(Kind::Buffer),
                    device->LiveObjects(),
                    device->Draws().size()};
    };
    auto print = [](const Held& h) {
        return std::to_string(h.assets) + " assets, textures " + std::to_string(h.textures.objects) + " / " +
               std::to_string(h.textures.bytes) + " B, targets " + std::to_string(h.targets.objects) + " / " +
               std::to_string(h.targets.bytes) + " B, buffers " + std::to_string(h.buffers.objects) + " / " +
               std::to_string(h.buffers.bytes) + " B; on the device " + h.onDevice.ToString() + "; " +
               std::to_string(h.draws) + " draws";
    };
    const Held before = held();
    // The first time also shows the app's own screens for the first time, and their textures go to
    // the device then: ten more times are compared with the second.
    Held opened{}, closed{};
    // Eleven openings in all: pass 0 warms up, pass 1 is stored as the reference, and passes 2 to
    // 10 must match it. Each pass yields two readings, one open and one closed.
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        preview->Open(Item("Planets"));
        Frames(3);
        ASSERT_NE(engine::SceneManager::Current()->GetSceneByName("Planets"), nullptr);
        const Held open = held();
        preview->Back();
        Frames(2);
        ASSERT_EQ(engine::SceneManager::Current()->GetSceneByName("Planets"), nullptr);
        const Held shut = held();
        EXPECT_GT(open.assets, before.assets);
        // Assets, buffers and vertex layouts must return to the starting figures from the first
        // pass on. Textures are compared only with the second pass, because the first also uploads
        // those of the app's own screens.
        EXPECT_EQ(shut.assets, before.assets) << "the preview's assets are let go: " << print(shut);
        EXPECT_EQ(shut.buffers, before.buffers) << print(shut);
        EXPECT_EQ(shut.onDevice.buffers, before.onDevice.buffers) << print(shut);
        EXPECT_EQ(shut.onDevice.vertexLayouts, before.onDevice.vertexLayouts) << print(shut);
        // Stored before the comparisons below, so the second pass is compared with itself and the
        // later ones with real figures from before.
        if (i == 1) {
            opened = open;
            closed = shut;
        }
        if (i >= 1) {
            EXPECT_GT(open.draws, shut.draws) << "the preview's scene is drawn while it is open";
            EXPECT_EQ(open, opened) << print(open) << "\nthe second time: " << print(opened);
            EXPECT_EQ(shut, closed) << print(shut) << "\nthe second time: " << print(closed);
        }
    }
    // The planets' textures leave the device.
    EXPECT_LT(closed.textures.objects, opened.textures.objects) << print(closed) << "\nopen: " << print(opened);
    // Checked in bytes as well as in objects, on the figures of the second pass, so the uploads of
    // the first don't hide the drop.
    EXPECT_LT(closed.textures.bytes, opened.textures.bytes);
    EXPECT_LT(closed.onDevice.textures, opened.onDevice.textures);
    EXPECT_EQ(device->StrayDeletes(), 0);
}

TEST_F(CatalogScreens, EveryScreenNamesTheWallpaperItShowsAndHomeCountsEachCategory) {
    StartAds();
    // A missing text gives a string with its path, so a wrong path shows up in the failed
    // comparison and not as a null dereference.
    auto text = [this](const std::string& path) {
        auto* t = Find<engine::ui::Text>(path);
        return t ? t->GetText() : "<no text at " + path + ">";
    };
    // The list: every row its own name and its own description.
    navigator->OpenScreenWallpapers();
    Frames(1);
    std::set<std::string> subtitles;
    int rows = 0;
    for (const auto& item : navigator->GetWallpaperItemList()->wallpapers) {
        const std::string row = "Canvas/ScreenWallpapers/List/Content/" + item->SceneName();
        // Not every wallpaper in the catalog has a row on the list screen. The least number of
        // rows below keeps this skip from hiding an empty list.
        if (!Object(row)) continue;
        ++rows;
        // Without this, an item with no title would pass against an empty label.
        ASSERT_FALSE(item->title.empty() || item->description.empty()) << "shipped items are named: " << item->SceneName();
        EXPECT_EQ(text(row + "/Name"), item->title);
        EXPECT_EQ(text(row + "/Tagline"), item->description);
        subtitles.insert(text(row + "/Tagline"));
    }
    EXPECT_GE(rows, 8);
    // A set drops duplicates, so its size equals the number of rows only when no two descriptions
    // are the same.
    EXPECT_EQ(subtitles.size(), static_cast<size_t>(rows)) << "one description per row, not one for all";

    // Home: the counts are the categories' sizes, in both arrangements.
    auto* home = Find<app::ScreenHomeCategories>("Canvas/ScreenHomeCategories");
    navigator->OpenScreenHomeCategories();
    Frames(1);
    for (const auto& [name, category] : {std::pair{"Premium", home->CategoryPremium}, std::pair{"Hot", home->CategoryHot},
                                         std::pair{"Fresh", home->CategoryFresh}}) {
        ASSERT_TRUE(category);
        // The expected number is taken from the loaded category, so a Premium category of three
        // wallpapers must read "3 wallpapers ›" and the test needs no change when a category
        // grows.
        EXPECT_EQ(text(std::string("Canvas/ScreenHomeCategories/LayoutA/") + name + "/Count/Label"),
                  std::to_string(category->Wallpapers.size()) + " wallpapers ›");
    }
    // A single wallpaper takes the singular, a case checked directly on the function because the
    // shipped categories have more than one.
    EXPECT_EQ(app::CategoryCount::Label(1), "1 wallpaper ›");

    // The carousel's pages, the preview's header and the prepare screen's header.
    navigator->OpenScreenDetailCarousel(home->CategoryFresh);
    Frames(1);
    for (const auto& item : home->CategoryFresh->Wallpapers) {
        const std::string page = "Canvas/ScreenDetailCarousel/Pages/Content/" + item->SceneName();
        EXPECT_EQ(text(page + "/Title"), item->title);
        EXPECT_EQ(text(page + "/Description"), item->description);
    }
    auto planets = Item("Planets");
    ASSERT_TRUE(planets);
    Find<app::ScreenDetailVideo>("Canvas/ScreenDetailVideo")->Open(planets);
    EXPECT_EQ(text("Canvas/ScreenDetailVideo/Header/Title"), planets->title);
    // This header shows the item's hint, unlike the list rows and carousel pages, which show its
    // description.
    EXPECT_EQ(text("Canvas/ScreenDetailVideo/Header/Subtitle"), planets->hint);
    navigator->CarouselClickApply(planets);
    EXPECT_EQ(text("Canvas/ScreenPrepare/Header/Title"), planets->title);
}

// The fallback is the scene's file name without folder and extension, IceMoon, and is used while
// the title is empty. A title replaces it as soon as it is set. No scene has to exist for this.
TEST(WallpaperItemNames, AnItemWithoutATitleShowsItsSceneName) {
    app::WallpaperItem item;
    item.scene = app::SceneReference("scenes/WallpaperThemes/IceMoon.json");
    EXPECT_EQ(item.DisplayTitle(), "IceMoon");
    item.title = "Ice Moon";
    EXPECT_EQ(item.DisplayTitle(), "Ice Moon");
}

TEST_F(CatalogScreens, TheCarouselAndThePrepareScreenSayWhatHasHappened) {
    StartAds();
    const std::string me = "Canvas/ScreenDetailCarousel/";
    auto* home = Find<app::ScreenHomeCategories>("Canvas/ScreenHomeCategories");
    auto* prepare = Find<app::ScreenPrepare>("Canvas/ScreenPrepare");
    // Dereferences the result at once, so it is meant for texts that are known to be in the scene.
    auto text = [this](const std::string& path) { return Find<engine::ui::Text>(path)->GetText(); };
    // The path names the LayoutNativeBottom variant, so this test depends on that being the
    // default layout of the prepare screen and sets no layout of its own.
    const std::string panel = "Canvas/ScreenPrepare/LayoutNativeBottom/Panel/";

    // Nothing set: every page offers apply.
    navigator->OpenScreenDetailCarousel(home->CategoryFresh);
    Frames(1);
    EXPECT_TRUE(Active(me + "ApplyButton"));
    EXPECT_FALSE(Active(me + "CurrentBadge"));

    // Applying the first page: while preparing the screen says so, once ready it says that instead.
    Find<app::ScreenDetailCarousel>(me.substr(0, me.size() - 1))->OnClickApplyButton();
    // Kept for comparison: the same words must still stand after two seconds, be gone once
    // preparation is done, and be back at the next opening.
    const std::string working = text(panel + "Hint");
    EXPECT_EQ(working, "This takes a few seconds");
    Script("wait 2\n");
    EXPECT_EQ(text(panel + "Hint"), working);
    EXPECT_EQ(text("Canvas/ScreenPrepare/Header/Subtitle"), "Your wallpaper is being prepared");
    Script("wait 6\n");
    // After eight seconds in total the preparation must be over. The assertion makes a longer
    // duration fail here, with a clear cause, and not in the wording checks that follow.
    ASSERT_GE(prepare->Elapsed(), prepare->Duration());
    EXPECT_NE(text(panel + "Hint"), working) << "done, it no longer says it takes a few seconds";
    EXPECT_NE(text(panel + "Hero"), "Getting your wallpaper ready");
    EXPECT_EQ(text("Canvas/ScreenPrepare/Header/Subtitle"), "Ready to set");

    // Set through the system's preview: that page offers no apply, the next one does.
    prepare->OnClickApply();
    // Stands in for Android's report that the wallpaper was changed. Until it arrives the
    // wallpaper only counts as offered, so the badge is checked after it and not after the apply
    // click.
    Script("android AndroidWallpaperChanged\nframes 1\n");
    EXPECT_FALSE(Active(me + "ApplyButton")) << home->CategoryFresh->Wallpapers[0]->SceneName() << " is set";
    EXPECT_TRUE(Active(me + "CurrentBadge"));
    Script("swipe Canvas/ScreenDetailCarousel/Pages 1\n");
    // The badge belongs to the wallpaper and not to the screen, so the second page offers apply
    // again while the first one remains set.
    EXPECT_TRUE(Active(me + "ApplyButton"));
    EXPECT_FALSE(Active(me + "CurrentBadge"));

    // Opened again, the carousel reads what is set; a new prepare starts with its working words.
    Find<app::ScreenDetailCarousel>("Canvas/ScreenDetailCarousel")->Back();
    navigator->OpenScreenDetailCarousel(home->CategoryFresh);
    Frames(1);
    EXPECT_TRUE(Active(me + "CurrentBadge"));
    EXPECT_FALSE(Active(me + "ApplyButton"));
    // The screen was left in its finished state, so opening it has to put the working words back,
    // or it would say "Ready to set" before preparation begins.
    prepare->Open();
    EXPECT_EQ(text(panel + "Hint"), working);
    EXPECT_EQ(text("Canvas/ScreenPrepare/Header/Subtitle"), "Your wallpaper is being prepared");
}

TEST_F(CatalogScreens, ThePreviewCardSitsBetweenHeaderAndButtonAndHomeShowsWholePhones) {
    // Gives rectangles in canvas coordinates, so objects under different parents can be compared.
    // A path without an object gives an empty rectangle, which the checks for a positive height or
    // width are there to catch.
    auto rectOf = [this](const std::string& path) {
        engine::SceneObject* o = Object(path);
        return o ? o->GetComponent<engine::ui::RectTransform>()->CanvasRect() : engine::ui::Rect{};
    };
    Find<app::ScreenDetail>("Canvas/ScreenDetail")->Open(Item("Planets"));
    Frames(2);
    const auto header = rectOf("Canvas/ScreenDetail/Header"), phone = rectOf("Canvas/ScreenDetail/Phone"),
               button = rectOf("Canvas/ScreenDetail/ApplyButton");
    ASSERT_GT(phone.height, 0);
    // Positions grow upwards here: y is the lower edge and YMax the upper one. The header's lower
    // edge minus the phone's upper edge is therefore the gap between them, and it turns negative
    // if they overlap.
    EXPECT_GE(header.y - phone.YMax(), 32.0f) << "a gap under the header";
    EXPECT_GE(phone.y - button.YMax(), 32.0f) << "a gap over the button";
    // Together with the check before, this keeps the gap over the button between 32 and 80 units.
    EXPECT_LE(phone.y - button.YMax(), 80.0f) << "no empty area between the card and the button";
    Find<app::ScreenDetail>("Canvas/ScreenDetail")->Back();

    // Each category's previews: whole phones, none hidden under the one in front by half or more.
    navigator->OpenScreenHomeCategories();
    Frames(2);
    for (const char* category : {"Premium", "Hot", "Fresh"}) {
        const std::string card = std::string("Canvas/ScreenHomeCategories/LayoutA/") + category + "/";
        // Preview0 is the front phone, and each further number stands one step behind, so the loop
        // compares 1 with 0 and then 2 with 1.
        for (int i = 1; i < 3; ++i) {
            const auto behind = rectOf(card + "Preview" + std::to_string(i));
            const auto front = rectOf(card + "Preview" + std::to_string(i - 1));
            ASSERT_GT(behind.width, 0) << category;
            // The front phone lies to the right, so the covered part runs from its left edge to
            // the right edge of the one behind. If that one spans 0 to 100 and the front starts at
            // 60, 40 is covered, within the limit of 50. Phones that don't touch would give a
            // negative width, which max turns into 0.
            const float covered = std::max(0.0f, behind.XMax() - front.x);
            EXPECT_LE(covered, behind.width * 0.5f) << category << " preview " << i;
            EXPECT_LT(behind.height, front.height) << category << ": the stack gets smaller behind";
        }
    }
}
