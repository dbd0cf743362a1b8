// Scenario commands for ads (docs/scenarios.md, section "Ads"): the fill, latency and failure of
// the interstitial placements and native ad units, the person closing an interstitial, the app's
// ad operations until the screens and the launcher call them, and expectations on what is shown,
// what was asked for and whether ads are hidden by the click limit.
#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/ads/Session.h"
#include "app/services/Constants.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"
#include "platform/ads/AdsHelper.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/ads/DesktopMobileAds.h"
#include "platform/ads/MobileAds.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace host {
namespace {

using Words = std::vector<std::string>;
using platform::DesktopAdsHelper;
using platform::DesktopMobileAds;

// "all" is every placement or unit: the stand-ins take the empty name for that.
std::string Target(const std::string& word) { return word == "all" ? std::string() : word; }

// Widens the parsed float to the double that the latency setters take. out is written only on
// success, and the callers just return on false, leaving the report to ParseSeconds.
bool Seconds(ScenarioContext& ctx, const std::string& word, double& out) {
    float s = 0;
    if (!ctx.ParseSeconds(word, s)) return false;
    out = static_cast<double>(s);
    return true;
}

// The ad manager of the loaded scenes (the start scene's "AdManager" object, kept across scenes).
app::AdManager* FindAdManager(ScenarioContext& ctx) {
    // A missing scene manager, object or component all end in the same failure and a null result,
    // so a command needs only one null test before it returns.
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::SceneObject* object = scenes ? scenes->FindObject("AdManager") : nullptr;
    app::AdManager* manager = object ? object->GetComponent<app::AdManager>() : nullptr;
    if (!manager) ctx.Fail("no object \"AdManager\" with an AdManager component in the loaded scenes");
    else if (!manager->HasStarted()) {
        // The component exists here, so null has to be returned explicitly. Without that the
        // command would go on with a manager that has not started.
        ctx.Fail("the AdManager has not been set up yet (step a frame first)");
        return nullptr;
    }
    return manager;
}

// ---- the stand-ins ----

void AdsFill(ScenarioContext& ctx, const Words& w, bool fill) {
    // The flag comes from the registration below and also picks the usage text, so one handler
    // serves both commands.
    if (w.size() != 1) return ctx.Fail(fill ? "expected ads fill PLACEMENT|all" : "expected ads nofill PLACEMENT|all");
    DesktopAdsHelper::Current().SetFill(Target(w[0]), fill);
}

void AdsLatency(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected ads latency PLACEMENT|all SECONDS");
    double s = 0;
    // The setter is reached only with a parsed number, so a bad word leaves the latency as it was.
    if (Seconds(ctx, w[1], s)) DesktopAdsHelper::Current().SetLatency(Target(w[0]), s);
}

void AdsClose(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected ads close");
    // Closing with nothing on screen fails the step instead of passing unnoticed, so a script
    // cannot go on believing that it closed an ad.
    if (!DesktopAdsHelper::Current().CloseInterstitial()) ctx.Fail("no interstitial is shown, so none can be closed");
}

void NativeFill(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected native fill UNIT|all");
    // Native units have no "nofill" command: NativeFail is the way to make one fail, and it
    // carries the message to fail with.
    DesktopMobileAds::Current().SetFill(Target(w[0]));
}

void NativeFail(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2) return ctx.Fail("expected native fail UNIT|all MESSAGE");
    // The message may be several words long, so it is taken from the unsplit text after the unit:
    // "all no network" gives the empty name and "no network".
    DesktopMobileAds::Current().SetFail(Target(w[0]), ScenarioRegistry::RestAfter(rest, 1));
}

void NativeLatency(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected native latency UNIT|all SECONDS");
    double s = 0;
    if (Seconds(ctx, w[1], s)) DesktopMobileAds::Current().SetLatency(Target(w[0]), s);
}

// ---- the app's side ----

// What the launcher does for ads in application mode: the click count reset and the last click
// restored, the helper's runtime initialised, and once the remote configuration is ready (run
// `remote start` and `remote wait` first) InitializeAds.
void AdsStart(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected ads start");
    // Looked up before anything is changed, so a failed command leaves the session's click state
    // alone.
    app::AdManager* manager = FindAdManager(ctx);
    if (!manager) return;
    // The reset and the restore come before the two initialising calls, so these already find this
    // run's click state in place.
    app::Session::ResetAdClickCount();
    app::Session::RestoreLastAdClickTime();
    platform::AdsHelper::Instance().Initialize();
    manager->InitializeAds();
}

// The show operations that the launcher, the navigator and the screens call.
void AdsShow(ScenarioContext& ctx, const Words& w, const std::string&) {
    const char* usage = "expected ads show startup|home|detail|setup|preview";
    if (w.size() != 1) return ctx.Fail(usage);
    // The manager is looked up before the screen word is compared, so with no manager that failure
    // is reported and an unknown word is not.
    app::AdManager* m = FindAdManager(ctx);
    if (!m) return;
    if (w[0] == "startup") m->ShowInterstitialStartup();
    else if (w[0] == "home") m->ShowInterstitialHome();
    else if (w[0] == "detail") m->ShowInterstitialDetail();
    else if (w[0] == "setup") m->ShowInterstitialSetup();
    else if (w[0] == "preview") m->ShowInterstitialPreview();
    else ctx.Fail(std::string(usage) + ", got " + Quoted(w[0]));
}

void AdsBanner(ScenarioContext& ctx, const Words& w, const std::string&) {
    const char* usage = "expected ads banner show|hide home|detail|setup";
    // Only the first word is checked here. The screen is checked by the chain below, whose last
    // branch can quote the wrong word.
    if (w.size() != 2 || (w[0] != "show" && w[0] != "hide")) return ctx.Fail(usage);
    app::AdManager* m = FindAdManager(ctx);
    if (!m) return;
    bool show = w[0] == "show";
    if (w[1] == "home") show ? m->ShowBannerHome() : m->HideBannerHome();
    else if (w[1] == "detail") show ? m->ShowBannerDetail() : m->HideBannerDetail();
    else if (w[1] == "setup") show ? m->ShowBannerSetup() : m->HideBannerSetup();
    else ctx.Fail(std::string(usage) + ", got " + Quoted(w[1]));
}

// There are three words here for the five kinds of view in NativeShow, because the views share
// loaders: categories uses the one of home, and carousel the one of detail.
void NativeReload(ScenarioContext& ctx, const Words& w, const std::string&) {
    const char* usage = "expected native reload home|detail|setup";
    if (w.size() != 1) return ctx.Fail(usage);
    app::AdManager* m = FindAdManager(ctx);
    if (!m) return;
    if (w[0] == "home") m->ReloadNativeHome();
    else if (w[0] == "detail") m->ReloadNativeDetail();
    else if (w[0] == "setup") m->ReloadNativeSetup();
    else ctx.Fail(std::string(usage) + ", got " + Quoted(w[0]));
}

// A native view shown the way a screen shows one: a view of the kind made under the parent, its
// call to action coloured from the screen's remote key, and the ad given to it by a listener on the
// placement's loader (at once when the loader holds one).
struct ShownView {
    // The view and the manager belong to the scenes, while this record stays until the run
    // finishes, so both are held as refs and tested before use.
    engine::Ref<app::AdmobNativePresenter> presenter;
    engine::Ref<app::AdManager> manager;
    // A plain pointer obtained from the manager. Finish follows it only while the manager ref
    // still holds.
    app::AdmobNativeLoader* loader = nullptr;
    // The loader calls this with each ad it hands out. When the presenter is gone the ad is simply
    // dropped.
    void OnAd(app::AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>& ad) {
        if (app::AdmobNativePresenter* p = presenter.Get()) p->DisplayAd(ad);
    }
};

// What the ads commands keep for one run: the native views `native show` made. Every run starts
// with no clicks (the session is its engine's).
struct AdsScenario : RunPart {
    // Unregistering has to come before the clear: the loaders were given the bare address of each
    // record, and an ad arriving afterwards would call into freed memory. When a manager is gone
    // its loader is not touched.
    void Finish(HostRun&) override {
        for (auto& v : views)
            if (v->manager) v->loader->UnregisterAdListener(v.get(), &ShownView::OnAd);
        views.clear();
    }
    // Held by pointer so that a record keeps its address when the vector grows. The loaders call
    // back on that address.
    std::vector<std::unique_ptr<ShownView>> views;
};

// Each successful call makes one more view with its own listener; an earlier view of the same kind
// stays. The listener is registered last, when the view is complete and its record is stored.
void NativeShow(ScenarioContext& ctx, const Words& w, const std::string&) {
    const char* usage = "expected native show home|categories|detail|carousel|setup PARENT";
    if (w.size() != 2) return ctx.Fail(usage);
    app::AdManager* m = FindAdManager(ctx);
    if (!m) return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // The parent is found by its path and must exist already. This is checked before the hidden
    // test, so a wrong path fails even while ads are hidden.
    engine::SceneObject* parent = scenes ? scenes->FindObjectByPath(w[1]) : nullptr;
    if (!parent) return ctx.Fail("no object at " + Quoted(w[1]) + " to put the view in");
    // The screens hide their native slot while ads are hidden.
    if (app::Session::AdsHidden()) {
        // Hidden ads are not a failure: the command logs this and ends with no view and no
        // listener, and the scenario goes on.
        engine::Log::Info("native show " + w[0] + ": ads are hidden; the screen hides its native slot");
        return;
    }
    engine::SceneObject* view = nullptr;
    app::AdmobNativeLoader* loader = nullptr;
    // The key for home and categories, which have no branch of their own further down.
    const char* colorKey = app::Constants::RC_NATIVE_HOME_CTA_COLOR;
    // The comma keeps both assignments in one statement, as the else-if chain needs. View and
    // loader must be set together, since the loader is used below without a null test of its own.
    if (w[0] == "home") view = m->CreateNativeHome(parent), loader = m->GetNativeHome();
    else if (w[0] == "categories") view = m->CreateNativeHomeCategories(parent), loader = m->GetNativeHome();
    else if (w[0] == "detail") view = m->CreateNativeDetail(parent), loader = m->GetNativeDetail();
    else if (w[0] == "carousel") view = m->CreateNativeCarousel(parent), loader = m->GetNativeDetail();
    else if (w[0] == "setup") view = m->CreateNativeSetup(parent), loader = m->GetNativeSetup();
    else return ctx.Fail(std::string(usage) + ", got " + Quoted(w[0]));
    // Carousel follows detail in its colour key as it does in its loader.
    if (w[0] == "detail" || w[0] == "carousel") colorKey = app::Constants::RC_NATIVE_DETAIL_CTA_COLOR;
    if (w[0] == "setup") colorKey = app::Constants::RC_NATIVE_SETUP_CTA_COLOR;
    if (!view) return ctx.Fail("the ad manager made no view for " + Quoted(w[0]));
    auto* presenter = view->GetComponent<app::AdmobNativePresenter>();
    if (!presenter) return ctx.Fail("the view " + Quoted(view->name) + " has no AdmobNativePresenter");
    // Activation and colour come before the registration because a loader that already holds an ad
    // delivers it from inside RegisterAdListener.
    view->SetActive(true);
    presenter->SetCtaColor(platform::RemoteConfigClient::Instance().GetValue(colorKey).StringValue());
    auto shown = std::make_unique<ShownView>();
    shown->presenter = presenter;
    shown->manager = m;
    shown->loader = loader;
    // The address is taken before the move on the next line, which leaves shown empty. Storing the
    // record first means that Finish finds it for every listener registered.
    ShownView* listener = shown.get();
    ctx.Run().Part<AdsScenario>().views.push_back(std::move(shown));
    loader->RegisterAdListener(listener, &ShownView::OnAd);
}

// ---- expectations ----

void ExpectInterstitial(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect interstitial PLACEMENT");
    const std::string* shown = DesktopAdsHelper::Current().ShownInterstitial();
    // The null test comes first, so the name is read only when an interstitial is up. The last
    // argument is what was found, for the report.
    ctx.Expect(shown && *shown == w[0], "interstitial " + Quoted(w[0]) + " shown", shown ? Quoted(*shown) : "none shown");
}

void ExpectNoInterstitial(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected expect no-interstitial");
    const std::string* shown = DesktopAdsHelper::Current().ShownInterstitial();
    // Any placement breaks this expectation, and its name goes into the report.
    ctx.Expect(!shown, "no interstitial shown", shown ? Quoted(*shown) + " shown" : "none");
}

void ExpectCount(ScenarioContext& ctx, const Words& w, const char* usage, const char* what, int (*count)(const std::string&)) {
    // The usage text begins with the command's own "expect", so the message reads "expected expect
    // native-requests UNIT N".
    if (w.size() != 2) return ctx.Fail(std::string("expected ") + usage);
    long n = 0;
    if (!ctx.ParseCount(w[1], "a count", n)) return;
    // The name goes through as written: "all" is not turned into the empty name here, as Target
    // does for the fill and latency commands. The match is exact, so a wanted 2 fails on 1 and on
    // 3.
    int got = count(w[0]);
    ctx.Expect(got == n, std::to_string(n) + " " + what + " of " + Quoted(w[0]), std::to_string(got));
}

// shown is the state the script wants and is the state found, so one comparison serves both the
// banner and the no-banner command.
void ExpectBanner(ScenarioContext& ctx, const Words& w, bool shown) {
    if (w.size() != 1) return ctx.Fail(shown ? "expected expect banner PLACEMENT" : "expected expect no-banner PLACEMENT");
    bool is = DesktopAdsHelper::Current().IsBannerShown(w[0]);
    ctx.Expect(is == shown, std::string(shown ? "banner " : "no banner ") + Quoted(w[0]), is ? "shown" : "not shown");
}

void ExpectAdsHidden(ScenarioContext& ctx, const Words& w, bool hidden) {
    if (!w.empty()) return ctx.Fail(hidden ? "expected expect ads-hidden" : "expected expect ads-shown");
    bool is = app::Session::AdsHidden();
    // The click count does not decide the result. It is added to the report to help explain why
    // ads are hidden or shown.
    std::string clicks = std::to_string(app::Session::AdClickCount()) + " clicks in this run";
    ctx.Expect(is == hidden, hidden ? "ads hidden" : "ads shown", (is ? "hidden, " : "shown, ") + clicks);
}

// The lambda runs while the program's static objects are initialised, which puts the commands in
// the registry without a call from elsewhere. The bool exists only to make that happen.
[[maybe_unused]] const bool registered = [] {
    // Handlers with a flag in place of the raw text do not fit the registry's signature, so a
    // small lambda supplies the flag and drops the text.
    ScenarioRegistry::Register("ads fill", [](ScenarioContext& c, const Words& w, const std::string&) { AdsFill(c, w, true); });
    ScenarioRegistry::Register("ads nofill", [](ScenarioContext& c, const Words& w, const std::string&) { AdsFill(c, w, false); });
    ScenarioRegistry::Register("ads latency", AdsLatency);
    ScenarioRegistry::Register("ads close", AdsClose);
    ScenarioRegistry::Register("ads start", AdsStart);
    ScenarioRegistry::Register("ads show", AdsShow);
    ScenarioRegistry::Register("ads banner", AdsBanner);
    ScenarioRegistry::Register("native fill", NativeFill);
    ScenarioRegistry::Register("native fail", NativeFail);
    ScenarioRegistry::Register("native latency", NativeLatency);
    ScenarioRegistry::Register("native reload", NativeReload);
    ScenarioRegistry::Register("native show", NativeShow);
    ScenarioRegistry::Register("expect interstitial", ExpectInterstitial);
    ScenarioRegistry::Register("expect no-interstitial", ExpectNoInterstitial);
    ScenarioRegistry::Register("expect interstitial-count", [](ScenarioContext& c, const Words& w, const std::string&) {
        ExpectCount(c, w, "expect interstitial-count PLACEMENT N", "interstitials shown",
                    [](const std::string& p) { return DesktopAdsHelper::Current().ShowCount(p); });
    });
    ScenarioRegistry::Register("expect interstitial-loads", [](ScenarioContext& c, const Words& w, const std::string&) {
        ExpectCount(c, w, "expect interstitial-loads PLACEMENT N", "interstitial loads",
                    [](const std::string& p) { return DesktopAdsHelper::Current().LoadRequests(p); });
    });
    ScenarioRegistry::Register("expect native-requests", [](ScenarioContext& c, const Words& w, const std::string&) {
        ExpectCount(c, w, "expect native-requests UNIT N", "native load requests",
                    [](const std::string& u) { return DesktopMobileAds::Current().Requests(u); });
    });
    ScenarioRegistry::Register("expect banner", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectBanner(c, w, true); });
    ScenarioRegistry::Register("expect no-banner", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectBanner(c, w, false); });
    ScenarioRegistry::Register("expect ads-hidden", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectAdsHidden(c, w, true); });
    ScenarioRegistry::Register("expect ads-shown", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectAdsHidden(c, w, false); });

    // Gives a run the AdsScenario that NativeShow reaches through Part, and with it the Finish
    // that takes the listeners off again.
    HostRun::RegisterExtension({"ads", [](HostRun&) { return std::make_unique<AdsScenario>(); }});
    return true;
}();

}  // namespace
}  // namespace host
