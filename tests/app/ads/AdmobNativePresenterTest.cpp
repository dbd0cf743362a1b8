// The native view: what it binds and hides for each kind of ad, the call to action and its colour,
// refused registrations, binding once per ad, the back key, and the hide notice closing every live
// view. Views are the shipped templates, ads the desktop SDK's, made from creatives in code.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/ads/AdmobNativePresenter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopNativeAd.h"
#include "platform/ads/NativeAdLoader.h"
#include "app/core/StorageHelper.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/app/ads/AdsFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using app::AdmobNativePresenter;
using engine::SceneObject;
using platform::DesktopNativeAd;
using platform::NativeAdAsset;
using platform::NativeAdCreative;

namespace {

// Exercises native ad views from template to screen state: a shipped template is instantiated
// under one canvas, given an ad built from a creative, and read back by path for active flags,
// labels, colours and rectangles. The ad keeps its own record of registered assets, so a case can
// compare what is shown with what the ad was told. Starting a view and binding an ad each take a
// frame, so every read comes after the engine has been advanced. The base fixture supplies that
// engine, the Android platform, remote values and log counting.
class AdmobNativePresenterTest : public testing_ads::AdsFixture {
protected:
    AdmobNativePresenterTest() { canvas = uitest::MakeCanvas(); }

    // A view of the template under the canvas, started.
    AdmobNativePresenter* View(const char* name = "NativeLargeVerticalBlue") {
        auto view = engine::AssetDatabase::Instance().Load<SceneObject>(std::string("templates/ads/") + name + ".json");
        EXPECT_TRUE(view) << name;
        SceneObject* copy = engine::Object::Instantiate(*view, canvas);
        // Runs the copy's start-up before a test touches it; what is done to the view afterwards
        // takes effect in later frames.
        t.Frames(1);
        return copy->GetComponent<AdmobNativePresenter>();
    }

    // A creative with every part; cases take parts away.
    static NativeAdCreative FullCreative() {
        // Returned by value, so a case may strip parts without affecting the next call. The path
        // is relative to the content root, which the base fixture sets first.
        std::string error;
        auto c = NativeAdCreative::Load("ads/creatives/SkylineWeather.json", error);
        EXPECT_TRUE(c) << error;
        return *c;
    }
    std::shared_ptr<DesktopNativeAd> Ad(const NativeAdCreative& c, std::set<NativeAdAsset> refused = {}) {
        // The creative is copied into the ad, so a test can go on editing its own one and build a
        // second ad from it. The refused set names the assets whose registration this ad turns
        // down.
        return std::make_shared<DesktopNativeAd>(std::make_shared<NativeAdCreative>(c),
                                                 platform::MobileAds::Instance().CreateNativeAdLoader("unit"), refused);
    }
    // Shows the ad in the view: given, then bound in the next frame.
    void Show(AdmobNativePresenter* view, std::shared_ptr<DesktopNativeAd> ad) {
        view->DisplayAd(ad);
        t.Frames(1);
    }

    // The path is relative to the view's own object. Find gives null where a template lacks the
    // path, so this suits only parts known to exist; the image frame test asks Find directly
    // first.
    static SceneObject* Part(AdmobNativePresenter* view, const char* path) {
        return view->GetSceneObject()->GetTransform().Find(path)->GetSceneObject();
    }
    // Takes the parents into account too, so a part below a hidden object counts as hidden even if
    // its own flag is on.
    static bool Active(AdmobNativePresenter* view, const char* path) { return Part(view, path)->ActiveInHierarchy(); }
    static std::string Label(AdmobNativePresenter* view, const char* path) {
        return Part(view, path)->GetComponent<engine::ui::Text>()->GetText();
    }

    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(AdmobNativePresenterTest, AnEmptyViewShowsOnlyItsBackground) {
    AdmobNativePresenter* view = View();
    for (const char* part : {"AdChoice", "ImageFrame/AdImage", "AdIcon", "HeadlineClip/Headline", "BodyClip/Body", "CtaButton"})
        EXPECT_FALSE(Active(view, part)) << part;
    // Only the parts are hidden before an ad arrives; the root stays active, which keeps the
    // background visible.
    EXPECT_TRUE(view->GetSceneObject()->ActiveInHierarchy());
}

TEST_F(AdmobNativePresenterTest, PartsTheAdLacksAreHiddenAndTheRestBoundAndRegistered) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*change)(NativeAdCreative&);
        const char* hidden;  // the part this ad hides, or none
        NativeAdAsset unregistered;
    };
    // Headline and body each appear twice because a missing value and an empty string are
    // different states of the creative, and both must hide the part and skip its registration.
    const Case cases[] = {
        {"no icon", [](NativeAdCreative& c) { c.icon = nullptr; }, "AdIcon", NativeAdAsset::Icon},
        {"no images", [](NativeAdCreative& c) { c.images.clear(); }, "ImageFrame/AdImage", NativeAdAsset::Images},
        {"an empty headline", [](NativeAdCreative& c) { c.headline = ""; }, "HeadlineClip/Headline", NativeAdAsset::Headline},
        {"no headline", [](NativeAdCreative& c) { c.headline.reset(); }, "HeadlineClip/Headline", NativeAdAsset::Headline},
        {"no body", [](NativeAdCreative& c) { c.body.reset(); }, "BodyClip/Body", NativeAdAsset::Body},
        {"an empty body", [](NativeAdCreative& c) { c.body = ""; }, "BodyClip/Body", NativeAdAsset::Body},
    };
    // A case's hidden path must match one of these letter for letter, since the comparison below
    // is by text.
    const char* parts[] = {"AdChoice", "ImageFrame/AdImage", "AdIcon", "HeadlineClip/Headline", "BodyClip/Body", "CtaButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so a part hidden by the previous ad cannot make this case
        // pass.
        AdmobNativePresenter* view = View();
        NativeAdCreative creative = FullCreative();
        c.change(creative);
        auto ad = Ad(creative);
        Show(view, ad);
        // Checks both directions at once: for "no icon" the expected value is false for AdIcon and
        // true for the other five parts.
        for (const char* part : parts) EXPECT_EQ(Active(view, part), std::string(part) != c.hidden) << part;
        EXPECT_TRUE(ad->Registered(c.unregistered).empty());
        for (NativeAdAsset a : {NativeAdAsset::AdChoicesLogo, NativeAdAsset::Images, NativeAdAsset::Icon, NativeAdAsset::Headline,
                                NativeAdAsset::Body, NativeAdAsset::CallToAction})
            if (a != c.unregistered) {
                // Exactly one object for each remaining asset, so a missing registration and a
                // repeated one both fail.
                EXPECT_EQ(ad->Registered(a).size(), 1u) << platform::NativeAdAssetName(a);
            }
    }
    AdmobNativePresenter* view = View();
    Show(view, Ad(FullCreative()));
    EXPECT_EQ(Label(view, "HeadlineClip/Headline"), "Skyline Weather: 14-day forecast");
    EXPECT_EQ(Part(view, "AdIcon")->GetComponent<engine::ui::RawImage>()->GetColor(), engine::Color::White());
}

TEST_F(AdmobNativePresenterTest, TheImageFitsTheAdsAspectRatio) {
    AdmobNativePresenter* view = View();
    NativeAdCreative creative = FullCreative();
    // Pins the input on which the expected ratio rests: 1200 / 627 is about 1.9139. A replaced
    // picture stops the test here instead of failing as a wrong ratio.
    ASSERT_EQ(creative.images[0]->Width(), 1200);
    ASSERT_EQ(creative.images[0]->Height(), 627);
    Show(view, Ad(creative));
    auto* fitter = Part(view, "ImageFrame/AdImage")->GetComponent<engine::ui::AspectRatioFitter>();
    EXPECT_NEAR(fitter->AspectRatio(), 1.914f, 0.001f);
    // A square image in a second ad for the same view, 400 / 400 = 1, shows that the ratio is
    // worked out again for each ad and not kept from the first.
    creative.images = {std::make_shared<engine::Texture2D>(400, 400)};
    Show(view, Ad(creative));
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 1.0f);
}

TEST_F(AdmobNativePresenterTest, TheCallToActionTakesTheColourOnlyWithALabel) {
    AdmobNativePresenter* view = View();
    auto* button = Part(view, "CtaButton")->GetComponent<engine::ui::Image>();
    // Read before the colour is set, so the comparison below is with the template's own value.
    const engine::Color templateColour = button->GetColor();
    view->SetCtaColor("#E53935");
    NativeAdCreative creative = FullCreative();
    creative.callToAction = "";
    auto empty = Ad(creative);
    Show(view, empty);
    EXPECT_TRUE(Active(view, "CtaButton")) << "shown with the template's label and colour";
    EXPECT_EQ(Label(view, "CtaButton/CtaText"), "Open");
    EXPECT_EQ(button->GetColor(), templateColour);
    // The button stays visible but is not registered, unlike an empty headline or body, where the
    // part is hidden as well.
    EXPECT_TRUE(empty->Registered(NativeAdAsset::CallToAction).empty());

    // The colour is not set again: the view has to remember it through the ad without a label and
    // apply it once a labelled ad is bound.
    auto labelled = Ad(FullCreative());
    Show(view, labelled);
    EXPECT_EQ(Label(view, "CtaButton/CtaText"), "Install");
    EXPECT_EQ(button->GetColor(), *engine::Color::Parse("#E53935"));
    EXPECT_EQ(labelled->Registered(NativeAdAsset::CallToAction).size(), 1u);
}

TEST_F(AdmobNativePresenterTest, ARefusedCallToActionIsLoggedAndOtherRefusalsAreNot) {
    AdmobNativePresenter* view = View();
    Show(view, Ad(FullCreative(), {NativeAdAsset::CallToAction, NativeAdAsset::Headline, NativeAdAsset::Icon}));
    EXPECT_EQ(CountLog("AdmobNativePresenter - unable to register cta"), 1);
    // Counts every line with the presenter's name. As the line above already accounts for one, a
    // total of one proves that the headline and icon refusals logged nothing under that name.
    EXPECT_EQ(CountLog("AdmobNativePresenter"), 1);
    EXPECT_TRUE(Active(view, "CtaButton")) << "the button stays";
    EXPECT_TRUE(Active(view, "HeadlineClip/Headline"));
}

TEST_F(AdmobNativePresenterTest, TheSameAdIsBoundOnceAndNoAdChangesNothingShown) {
    AdmobNativePresenter* view = View();
    auto ad = Ad(FullCreative());
    Show(view, ad);
    auto* headline = Part(view, "HeadlineClip/Headline")->GetComponent<engine::ui::Text>();
    // A marker written straight into the label. If binding ran again for the same ad, the
    // creative's headline would overwrite it.
    headline->SetText("changed since");
    Show(view, ad);
    EXPECT_EQ(headline->GetText(), "changed since") << "not bound again";
    Show(view, nullptr);
    EXPECT_EQ(headline->GetText(), "changed since");
    EXPECT_TRUE(Active(view, "HeadlineClip/Headline")) << "the view keeps its content";
    NativeAdCreative other = FullCreative();
    // A different ad object does replace the marker, so the unchanged text above comes from
    // recognising the same ad and not from a view that has stopped binding.
    other.headline = "Another ad";
    Show(view, Ad(other));
    EXPECT_EQ(headline->GetText(), "Another ad");
}

// The call-to-action colour takes every form the apply button's colour takes.
TEST_F(AdmobNativePresenterTest, CtaColourTakesTheApplyButtonsFormsTrimmedAndBadOnesAreAllZero) {
    AdmobNativePresenter* view = View();
    // The comparison below is exact, so the expected channels are written as the same byte over
    // 255 division, for example 0x36 / 255 = 54 / 255.
    const engine::Color blue(0x36 / 255.0f, 0x62 / 255.0f, 0xE9 / 255.0f, 1.0f);
    // Alpha is zero too, which tells a refused text apart from opaque black.
    const engine::Color zero(0, 0, 0, 0);
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Outer spaces, tabs and line breaks are dropped, but a space inside is refused. Short forms
    // double each digit, so #36E8 gives 33, 66, EE and alpha 88, while forms without alpha are
    // opaque. Names ignore case and must match whole, so "bluish" is not read as blue.
    const Case cases[] = {
        {"#3662E9", blue},
        {"  #3662E9  ", blue},
        {"\t#3662E9\n", blue},
        {"#3662e9", blue},
        {"#3662E980", engine::Color(blue.r, blue.g, blue.b, 0x80 / 255.0f)},
        {"#36E", engine::Color(0x33 / 255.0f, 0x66 / 255.0f, 0xEE / 255.0f, 1.0f)},
        {"#36E8", engine::Color(0x33 / 255.0f, 0x66 / 255.0f, 0xEE / 255.0f, 0x88 / 255.0f)},
        {"blue", engine::Color(0, 0, 1, 1)},
        {"Orange", engine::Color(1, 0xA5 / 255.0f, 0, 1)},
        {"3662E9", zero},
        {"#36 62E9", zero},
        {"#GG62E9", zero},
        {"#3662E", zero},
        {"#", zero},
        {"", zero},
        {"bluish", zero},
    };
    for (const Case& c : cases) {
        // Starts each case from white. Without it a refused text that left the old colour alone
        // would pass whenever the case before it had ended at zero.
        view->SetCtaColor("#FFFFFF");
        view->SetCtaColor(c.text);
        EXPECT_EQ(view->CtaColor(), c.expected) << "\"" << c.text << "\"";
    }
}

TEST_F(AdmobNativePresenterTest, TheBackKeyClosesOnlyAViewThatSaysSo) {
    // Both views come from the same template, so the flag set below is the only difference between
    // them.
    AdmobNativePresenter* stays = View("NativeSmallSolidBlue");
    AdmobNativePresenter* closes = View("NativeSmallSolidBlue");
    closes->CloseOnBackPress = true;
    t.InputSource().TapKey(engine::KeyCode::Escape);
    t.Frames(2);
    EXPECT_TRUE(stays->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(closes->GetSceneObject()->ActiveSelf());
    // Nothing sets the flag here; it comes from the template itself.
    EXPECT_TRUE(View("NativeStartup")->CloseOnBackPress) << "the start-up view closes on back";
}

TEST_F(AdmobNativePresenterTest, TheHideNoticeClosesEveryLiveViewAndSkipsDestroyedOnes) {
    // With a maximum of one, the single click below reaches the limit and sends the notice.
    SetConfig({{app::Constants::RC_SESSION_MAX_AD_CLICKS, int32_t{1}}});
    AdmobNativePresenter* home = View("NativeSmallSolidBlue");
    AdmobNativePresenter* carousel = View("NativeCarousel");
    AdmobNativePresenter* gone = View("NativeLargeFullSolidBlue");
    EXPECT_EQ(app::Session::HideAdsListenerCount(), 3u);
    engine::Object::Destroy(gone->GetSceneObject());
    // Destruction has to run before the count is read; the destroyed view must have dropped its
    // listener by then, or the notice would reach a dead object.
    t.Frames(1);
    EXPECT_EQ(app::Session::HideAdsListenerCount(), 2u);
    // Only this view gets an ad. The carousel never had one and must close all the same.
    Show(home, Ad(FullCreative()));
    app::Session::IncrementAdClicks();  // the loader's click handler
    EXPECT_FALSE(home->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(carousel->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(CountLog("Session > increment clicks: 1"), 1) << "the click is logged";
    EXPECT_NE(engine::PlayerPrefs::GetString(app::StorageHelper::PREF_LAST_AD_CLICK_TIMESTAMP, ""), "") << "and persisted";
}

TEST_F(AdmobNativePresenterTest, InTheEditorAViewShowsEveryPartWithoutAnAd) {
    // Replaces the fixture's Android platform before the view is made, so both its start-up and
    // its binding run as in the editor. On Android a null ad changes nothing.
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    AdmobNativePresenter* view = View();
    view->SetCtaColor("#E53935");
    Show(view, nullptr);
    for (const char* part : {"AdChoice", "ImageFrame/AdImage", "AdIcon", "HeadlineClip/Headline", "BodyClip/Body", "CtaButton"})
        EXPECT_TRUE(Active(view, part)) << part;
    // The colour is applied here although no ad supplied a label, unlike on Android, where it
    // waits for one.
    EXPECT_EQ(Part(view, "CtaButton")->GetComponent<engine::ui::Image>()->GetColor(), *engine::Color::Parse("#E53935"));
}

TEST_F(AdmobNativePresenterTest, EveryTemplateClosesUpAroundAMissingIconOrBodyAndOpensAgainForTheNextAd) {
    const char* templates[] = {"NativeSmallSolidBlue", "NativeSmallStrokeBlue", "NativeSmallFullSolidBlue", "NativeSmallLongSolidBlue",
                               "NativeLargeFullSolidBlue", "NativeLargeVerticalBlue", "NativeLargeVerticalWhiteCtaBlue",
                               "NativeLargeCategoriesTop", "NativeLargeCategoriesBottom", "NativeCarousel", "NativeStartup"};
    auto rectOf = [](AdmobNativePresenter* view, const char* path) {
        return Part(view, path)->GetComponent<engine::ui::RectTransform>()->CanvasRect();
    };
    for (const char* name : templates) {
        AdmobNativePresenter* view = View(name);
        Show(view, Ad(FullCreative()));
        // Show has already advanced one frame to bind; this further one lets the layout follow
        // before rectangles are read.
        t.Frames(1);
        // These rectangles of the full ad are copies, kept as the baseline for the three steps
        // that follow.
        const engine::ui::Rect card = view->GetSceneObject()->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        const engine::ui::Rect icon = rectOf(view, "AdIcon"), headline = rectOf(view, "HeadlineClip"), body = rectOf(view, "BodyClip");
        ASSERT_GT(icon.width, 0) << name;

        // No icon: a headline that stood beside it starts where the icon did.
        NativeAdCreative noIcon = FullCreative();
        noIcon.icon.reset();
        Show(view, Ad(noIcon));
        t.Frames(1);
        EXPECT_FALSE(Active(view, "AdIcon")) << name;
        // Applies only where the headline began at or past the icon's right edge, give or take one
        // unit. With an icon at x 20 and 80 wide, a headline at 104 qualifies (104 >= 99) and must
        // move to about 20; a headline above or below the icon is left out.
        if (headline.x >= icon.x + icon.width - 1) {
            EXPECT_NEAR(rectOf(view, "HeadlineClip").x, icon.x, 1.0f) << name << ": no blank square before the headline";
            // The right edge must stay put, so the headline grows wider instead of sliding left.
            EXPECT_NEAR(rectOf(view, "HeadlineClip").x + rectOf(view, "HeadlineClip").width, headline.x + headline.width, 1.0f) << name;
        }

        // No body: its room goes to the headline above it, or the card gives it up.
        NativeAdCreative noBody = FullCreative();
        // Starts from the full creative, so the icon is back and only the body is missing.
        noBody.body.reset();
        Show(view, Ad(noBody));
        t.Frames(1);
        const engine::ui::Rect grown = rectOf(view, "HeadlineClip");
        const engine::ui::Rect shrunk = view->GetSceneObject()->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        // Here y grows upwards. With the body at y 20 and a headline at y 90, 40 high, the grown
        // headline must reach down to 21 or lower and up to at least 129.
        const bool headlineTookIt = grown.y <= body.y + 1 && grown.y + grown.height >= headline.y + headline.height - 1;
        // The other accepted outcome: a card 300 high with a body of 60 must end at 241 or less.
        const bool cardGaveItUp = shrunk.height <= card.height - body.height + 1;
        EXPECT_TRUE(headlineTookIt || cardGaveItUp) << name << ": an empty area where the body was";

        // The next full ad has the template's layout back.
        Show(view, Ad(FullCreative()));
        t.Frames(1);
        // Compared exactly, where the checks above allow a unit, so any drift left by closing up
        // and opening again fails.
        EXPECT_EQ(rectOf(view, "HeadlineClip").x, headline.x) << name;
        EXPECT_EQ(rectOf(view, "HeadlineClip").height, headline.height) << name;
        EXPECT_EQ(view->GetSceneObject()->GetComponent<engine::ui::RectTransform>()->CanvasRect().height, card.height) << name;
        engine::Object::Destroy(view->GetSceneObject());
        t.Frames(1);
    }
}

TEST_F(AdmobNativePresenterTest, TheMediaImageCoversItsFrameAndCallsToActionArePills) {
    const char* templates[] = {"NativeLargeFullSolidBlue", "NativeLargeVerticalBlue", "NativeLargeCategoriesTop", "NativeStartup",
                               "NativeSmallLongSolidBlue", "NativeCarousel", "NativeSmallSolidBlue"};
    for (const char* name : templates) {
        AdmobNativePresenter* view = View(name);
        Show(view, Ad(FullCreative()));
        t.Frames(1);
        // Templates without an image frame skip the covering checks but still have their button
        // measured.
        if (view->GetSceneObject()->GetTransform().Find("ImageFrame")) {
            // Covering means the longer fit wins: in a frame of 600 x 400, an image of ratio 1.914
            // must be about 766 x 400, since 600 x 313 would leave bands above and below.
            const auto frame = Part(view, "ImageFrame")->GetComponent<engine::ui::RectTransform>()->CanvasRect();
            const auto image = Part(view, "ImageFrame/AdImage")->GetComponent<engine::ui::RectTransform>()->CanvasRect();
            // Covered on both axes (cropped by the frame), never banded on one.
            EXPECT_LE(image.x, frame.x + 0.5f) << name;
            EXPECT_LE(image.y, frame.y + 0.5f) << name;
            EXPECT_GE(image.x + image.width, frame.x + frame.width - 0.5f) << name;
            EXPECT_GE(image.y + image.height, frame.y + frame.height - 0.5f) << name;
            // The image is larger than its frame on one axis, so without a mask the overhang would
            // be drawn over the neighbouring parts.
            EXPECT_NE(Part(view, "ImageFrame")->GetComponent<engine::ui::Mask>(), nullptr) << name << " crops what overhangs";
        }
        const auto cta = Part(view, "CtaButton")->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        EXPECT_GE(cta.width / cta.height, 2.0f) << name << ": a pill, not a blob";
        // The ratio alone would let a huge button through: 300 x 140 is 2.14 times as wide as high
        // but still too tall.
        EXPECT_LE(cta.height, 130.0f) << name;
        engine::Object::Destroy(view->GetSceneObject());
        t.Frames(1);
    }
}
