/*
 * Decides when ads are requested, shown, counted and fetched again, and leaves the ad work itself
 * to AdsHelper and three native loaders. Start() builds the loaders and the placement dictionary,
 * so it has to run before InitializeAds(), or the home native load is skipped. Interstitial loads
 * wait in routines until AdMob is initialized; a closed interstitial comes back through the
 * helper's event, which raises a count in the placement asset and may load the next one. The show
 * methods share flags that keep one interstitial from closely following another. Remote values are
 * read at each call, both as switches and to pick view templates.
 */
#include "app/ads/AdManager.h"

#include "app/ads/Session.h"
#include "app/services/Constants.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "platform/ads/AdsHelper.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

using platform::AdNetwork;
using platform::AdPlacement;

PELLAR_COMPONENT(AdManager) {
    t.Field("interstitialAds", &AdManager::interstitialAds);
    t.Field("nativePlacementHome", &AdManager::nativePlacementHome);
    t.Field("nativePlacementDetail", &AdManager::nativePlacementDetail);
    t.Field("nativePlacementSetup", &AdManager::nativePlacementSetup);
    t.Field("nativeTypeSmallSolidBlue", &AdManager::nativeTypeSmallSolidBlue);
    t.Field("nativeTypeSmallStrokeBlue", &AdManager::nativeTypeSmallStrokeBlue);
    t.Field("nativeTypeSmallFullSolidBlue", &AdManager::nativeTypeSmallFullSolidBlue);
    t.Field("nativeTypeSmallLongSolidBlue", &AdManager::nativeTypeSmallLongSolidBlue);
    t.Field("nativeTypeLargeFullSolidBlue", &AdManager::nativeTypeLargeFullSolidBlue);
    t.Field("nativeTypeLargeVerticalBlue", &AdManager::nativeTypeLargeVerticalBlue);
    t.Field("nativeTypeLargeVerticalWhiteCtaBlue", &AdManager::nativeTypeLargeVerticalWhiteCtaBlue);
    t.Field("nativeTypeLargeCategoriesTop", &AdManager::nativeTypeLargeCategoriesTop);
    t.Field("nativeTypeLargeCategoriesBottom", &AdManager::nativeTypeLargeCategoriesBottom);
    t.Field("nativeTypeCarousel", &AdManager::nativeTypeCarousel);
    t.Operation("InitializeAds", &AdManager::InitializeAds);
}

namespace {
bool ReadBool(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).BooleanValue(); }
std::string ReadText(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).StringValue(); }
}  // namespace

// The object has to outlive its scene because the loaders, the placement dictionary and the
// display flags live in this component.
void AdManager::Awake() {
    if (auto* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(GetSceneObject());
}

// Paired with OnDisable(), so an interstitial that closes while the component is disabled is
// neither counted nor followed by a reload.
void AdManager::OnEnable() {
    platform::AdsHelper::Instance().InterstitialAdCompleted().Add(this, &AdManager::OnInterstitialAdCompleted);
}

void AdManager::OnDisable() {
    // At the end of a run the helper may have gone first; a new one is not made just to leave it.
    if (platform::AdsHelper* helper = platform::AdsHelper::Peek())
        helper->InterstitialAdCompleted().Remove(this, &AdManager::OnInterstitialAdCompleted);
}

// The loaders exist only from here on, which is why the reload methods test for null. A placement
// left unset gives an empty id, and with that the loader skips its loads instead of asking the
// SDK.
void AdManager::Start() {
    homeNativeLoader = std::make_unique<AdmobNativeLoader>(nativePlacementHome ? nativePlacementHome->placementId : "");
    detailNativeLoader = std::make_unique<AdmobNativeLoader>(nativePlacementDetail ? nativePlacementDetail->placementId : "");
    setupNativeLoader = std::make_unique<AdmobNativeLoader>(nativePlacementSetup ? nativePlacementSetup->placementId : "");

    // The dictionary holds raw pointers to assets owned by interstitialAds, so that list must not
    // lose an entry after this point.
    interstitialAdsDict.clear();
    for (const auto& asset : interstitialAds) {
        if (!asset) continue;
        // The counts live in the shared asset and not in this component, so they are set back to 0
        // here to start the limit afresh.
        for (auto& info : asset->networks) info.showCount = 0;
        // A second asset of the same name is a configuration fault: the first one stays.
        if (!interstitialAdsDict.emplace(asset->placementName, asset.get()).second)
            engine::Log::Warning("AdManager: a second interstitial placement \"" + asset->placementName +
                                     "\" is ignored; the first one stays",
                                 GetSceneObject());
    }
}

// Each enabled interstitial gets a routine of its own, so none waits for another to finish. Of the
// natives only home is fetched here; detail and setup wait until something asks their loaders.
void AdManager::InitializeAds() {
    LoadInterstitialStartup();
    LoadInterstitialHome();
    LoadInterstitialDetail();
    LoadInterstitialSetup();
    LoadInterstitialPreview();
    ReloadNativeHome();
}

// ---- interstitials ----

void AdManager::LoadInterstitial(const char* enabledKey, const char* placementName) {
    // The switch is read once, before the routine starts; turning it off later does not stop a
    // routine that is already waiting.
    if (ReadBool(enabledKey)) StartRoutine(LoadAdmobInterstitial(placementName));
}

void AdManager::LoadInterstitialStartup() { LoadInterstitial(Constants::RC_INT_STARTUP_ENABLED, PLACEMENT_INT_STARTUP); }
void AdManager::LoadInterstitialHome() { LoadInterstitial(Constants::RC_INT_HOME_ENABLED, PLACEMENT_INT_HOME); }
void AdManager::LoadInterstitialDetail() { LoadInterstitial(Constants::RC_INT_DETAIL_ENABLED, PLACEMENT_INT_DETAIL); }
void AdManager::LoadInterstitialSetup() { LoadInterstitial(Constants::RC_INT_SETUP_ENABLED, PLACEMENT_INT_SETUP); }
void AdManager::LoadInterstitialPreview() { LoadInterstitial(Constants::RC_INT_PREVIEW_ENABLED, PLACEMENT_INT_PREVIEW); }

// The name is taken by value because the coroutine can still be suspended after its caller has
// returned, when a reference could dangle. It looks again every 0.4 seconds with no upper limit,
// and does not wait at all if AdMob is initialized at the first look.
engine::Routine AdManager::LoadAdmobInterstitial(std::string placementName) {
    while (!platform::AdsHelper::Instance().IsInitialized(AdNetwork::AdMob)) co_await engine::WaitForSeconds(0.4f);
    // The startup ad is loaded under the same AdPlacement::Startup() value that the ready test and
    // the show call use, so the three must change together.
    AdPlacement placement = placementName == PLACEMENT_INT_STARTUP ? AdPlacement::Startup() : AdPlacement(placementName);
    platform::AdsHelper::Instance().LoadInterstitial(AdNetwork::AdMob, placement);
}

bool AdManager::IsStartupInterstitialLoaded() const {
    return platform::AdsHelper::Instance().IsInterstitialReady(AdNetwork::AdMob, AdPlacement::Startup());
}

// Does not wait for a load: an ad that is not ready at this moment is passed over, and a later
// call has to try again.
void AdManager::ShowInterstitialStartup() {
    if (!ReadBool(Constants::RC_INT_STARTUP_ENABLED)) return;
    platform::AdsHelper& helper = platform::AdsHelper::Instance();
    if (helper.IsInterstitialReady(AdNetwork::AdMob, AdPlacement::Startup())) {
        intStartupDisplayed = true;
        helper.ShowInterstitial(AdNetwork::AdMob, AdPlacement::Startup());
    }
    // Once a startup ad has been shown, the next home request is skipped so that the two do not
    // come back to back. If none was shown, home may show at its first request.
    intHomeSkipFirstTime = intStartupDisplayed;
}

// Returns true only when it has just asked for an ad to be shown. With a startup ad shown before
// and a home ad ready each time, the first call uses up the skip and returns false, the second
// shows and returns true, the third only clears intHomeDisplayed and returns false, and the fourth
// can show again.
bool AdManager::ShowInterstitialHome() {
    if (!ReadBool(Constants::RC_INT_HOME_ENABLED)) return false;
    if (intHomeSkipFirstTime) {
        intHomeSkipFirstTime = false;
        return false;
    }
    // Tested after the skip, so a pending skip is used up even while ads are hidden. This exit,
    // like the two before it, leaves intHomeDisplayed as it was.
    if (Session::AdsHidden()) return false;
    platform::AdsHelper& helper = platform::AdsHelper::Instance();
    AdPlacement home(PLACEMENT_INT_HOME);
    if (!intHomeDisplayed && helper.IsInterstitialReady(AdNetwork::AdMob, home)) {
        helper.ShowInterstitial(AdNetwork::AdMob, home);
        intHomeDisplayed = true;
        return true;
    }
    // Reached when the previous request showed an ad or when none is ready. Clearing the flag lets
    // the next home request show, and lets the detail interstitial show in the meantime.
    intHomeDisplayed = false;
    return false;
}

// A home ad blocks this one until a later ShowInterstitialHome() call clears intHomeDisplayed;
// nothing here clears it. Readiness is not tested, so the outcome is left to the helper.
void AdManager::ShowInterstitialDetail() {
    if (ReadBool(Constants::RC_INT_DETAIL_ENABLED) && !intHomeDisplayed && !Session::AdsHidden())
        platform::AdsHelper::Instance().ShowInterstitial(AdNetwork::AdMob, AdPlacement(PLACEMENT_INT_DETAIL));
}

void AdManager::ShowInterstitialSetup() {
    if (ReadBool(Constants::RC_INT_SETUP_ENABLED) && !Session::AdsHidden())
        platform::AdsHelper::Instance().ShowInterstitial(AdNetwork::AdMob, AdPlacement(PLACEMENT_INT_SETUP));
}

void AdManager::ShowInterstitialPreview() {
    if (ReadBool(Constants::RC_INT_PREVIEW_ENABLED) && !Session::AdsHidden())
        platform::AdsHelper::Instance().ShowInterstitial(AdNetwork::AdMob, AdPlacement(PLACEMENT_INT_PREVIEW));
}

// The lookup goes by name, so an asset's placementName has to equal the name its ad was loaded
// under. A placement with no entry is neither counted nor loaded again.
void AdManager::OnInterstitialAdCompleted(AdNetwork network, const AdPlacement& placement) {
    auto it = interstitialAdsDict.find(placement.Name());
    if (it == interstitialAdsDict.end()) return;
    InterstitialNetworkInfo* info = findInterstitialNetworkInfo(it->second, network);
    // Raised before the reload test so that this close is included: after the fourth close 4 < 5
    // loads another ad, after the fifth 5 < 5 fails and reloading ends for this network's entry.
    if (info) ++info->showCount;
    if (it->second->reloadOnClose) ReloadInterstitial(info, placement);
}

// Returns a pointer to the entry inside the asset, so the caller's increment is kept. If a network
// is listed twice, the first entry does the counting.
InterstitialNetworkInfo* AdManager::findInterstitialNetworkInfo(InterstitialAdPlacement* asset, AdNetwork network) {
    if (!asset) return nullptr;
    for (auto& info : asset->networks)
        if (info.network == network) return &info;
    return nullptr;
}

// A null entry means the asset does not list the network that showed the ad, and then nothing is
// loaded.
void AdManager::ReloadInterstitial(const InterstitialNetworkInfo* networkInfo, const AdPlacement& placement) {
    if (networkInfo && networkInfo->showCount < MAX_INTERSTITIAL_SHOW_COUNT)
        platform::AdsHelper::Instance().LoadInterstitial(networkInfo->network, placement);
}

const InterstitialAdPlacement* AdManager::FindPlacement(const std::string& name) const {
    auto it = interstitialAdsDict.find(name);
    return it == interstitialAdsDict.end() ? nullptr : it->second;
}

// ---- natives ----

void AdManager::ReloadNativeHome() {
    // Passing the switch does not guarantee a request: the loader may still skip it, for example
    // while its held ad has too few views.
    if (homeNativeLoader && ReadBool(Constants::RC_NATIVE_HOME_ENABLED)) homeNativeLoader->Reload();
}
void AdManager::ReloadNativeDetail() {
    if (detailNativeLoader && ReadBool(Constants::RC_NATIVE_DETAIL_ENABLED)) detailNativeLoader->Reload();
}
void AdManager::ReloadNativeSetup() {
    if (setupNativeLoader && ReadBool(Constants::RC_NATIVE_SETUP_ENABLED)) setupNativeLoader->Reload();
}

// The argument is the remote key that holds a view type, not the name of a placement. The result
// refers to a member and not to the local string, so it stays valid after the return. A value that
// matches none of the types falls back to the small solid blue template, and the chosen template
// may itself be unset, which CreateView() handles.
const std::shared_ptr<const engine::SceneObject>& AdManager::NativeViewTypeFromFirebase(const char* placementName) const {
    const std::string value = ReadText(placementName);
    if (value == Constants::RC_NATIVE_TYPE_SM_CTA_SOLIDBLUE) return nativeTypeSmallSolidBlue;
    if (value == Constants::RC_NATIVE_TYPE_SM_CTA_STROKEBLUE) return nativeTypeSmallStrokeBlue;
    if (value == Constants::RC_NATIVE_TYPE_SM_CTA_SOLIDBLUEFULL) return nativeTypeSmallFullSolidBlue;
    if (value == Constants::RC_NATIVE_TYPE_SM_CTA_SOLIDBLUELONG) return nativeTypeSmallLongSolidBlue;
    if (value == Constants::RC_NATIVE_TYPE_LG_CTA_SOLIDBLUELONG) return nativeTypeLargeFullSolidBlue;
    if (value == Constants::RC_NATIVE_TYPE_LG_VERTICAL_CTA_BLUE) return nativeTypeLargeVerticalBlue;
    if (value == Constants::RC_NATIVE_TYPE_LG_VERTICAL_WHITE_CTA_BLUE) return nativeTypeLargeVerticalWhiteCtaBlue;
    return nativeTypeSmallSolidBlue;
}

// The template itself is only copied, never placed in the scene; which serves the error line
// alone.
engine::SceneObject* AdManager::CreateView(const std::shared_ptr<const engine::SceneObject>& view, const char* which,
                                           engine::SceneObject* parent) {
    if (!view) {
        engine::Log::Error(std::string("AdManager: no native view template for ") + which + "; no view is made",
                           GetSceneObject());
        return nullptr;
    }
    return engine::Object::Instantiate(*view, parent);
}

engine::SceneObject* AdManager::CreateNativeHome(engine::SceneObject* parent) {
    return CreateView(NativeViewTypeFromFirebase(Constants::RC_NATIVE_HOME_TYPE), Constants::RC_NATIVE_HOME_TYPE, parent);
}
engine::SceneObject* AdManager::CreateNativeDetail(engine::SceneObject* parent) {
    return CreateView(NativeViewTypeFromFirebase(Constants::RC_NATIVE_DETAIL_TYPE), Constants::RC_NATIVE_DETAIL_TYPE, parent);
}
engine::SceneObject* AdManager::CreateNativeSetup(engine::SceneObject* parent) {
    return CreateView(NativeViewTypeFromFirebase(Constants::RC_NATIVE_SETUP_TYPE), Constants::RC_NATIVE_SETUP_TYPE, parent);
}
engine::SceneObject* AdManager::CreateNativeHomeCategories(engine::SceneObject* parent) {
    // Only the exact top value selects the top template; any other value gives the bottom one.
    bool top = ReadText(Constants::RC_HOME_NATIVE_POSITION) == Constants::RC_HOME_NATIVE_POS_TOP;
    return CreateView(top ? nativeTypeLargeCategoriesTop : nativeTypeLargeCategoriesBottom, "the home categories", parent);
}
engine::SceneObject* AdManager::CreateNativeCarousel(engine::SceneObject* parent) {
    return CreateView(nativeTypeCarousel, "the carousel", parent);
}

// ---- banners ----

void AdManager::ShowBanner(const char* enabledKey, const AdPlacement& placement) {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    if (!ReadBool(enabledKey)) return;
    platform::AdsHelper::Instance().ShowBanner(AdNetwork::AdMob, placement, platform::BannerPosition::Bottom,
                                               platform::BannerSize::SmartBanner);
}

// Applies the same two tests as ShowBanner(), so on other platforms or with the banner switched
// off the helper is not called.
void AdManager::HideBanner(const char* enabledKey, const AdPlacement& placement) {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    if (!ReadBool(enabledKey)) return;
    platform::AdsHelper::Instance().HideBanner(AdNetwork::AdMob, placement);
}

// Show and hide for one screen must use the same key and placement, or the hide would address
// another banner. The detail and setup banners have the same names as the interstitials there; the
// helper method that is called keeps the two kinds apart.
void AdManager::ShowBannerHome() { ShowBanner(Constants::RC_BANNER_HOME_ENABLED, AdPlacement::HomeScreen()); }
void AdManager::ShowBannerDetail() { ShowBanner(Constants::RC_BANNER_DETAIL_ENABLED, AdPlacement(PLACEMENT_BANNER_DETAIL)); }
void AdManager::ShowBannerSetup() { ShowBanner(Constants::RC_BANNER_SETUP_ENABLED, AdPlacement(PLACEMENT_BANNER_SETUP)); }
void AdManager::HideBannerHome() { HideBanner(Constants::RC_BANNER_HOME_ENABLED, AdPlacement::HomeScreen()); }
void AdManager::HideBannerDetail() { HideBanner(Constants::RC_BANNER_DETAIL_ENABLED, AdPlacement(PLACEMENT_BANNER_DETAIL)); }
void AdManager::HideBannerSetup() { HideBanner(Constants::RC_BANNER_SETUP_ENABLED, AdPlacement(PLACEMENT_BANNER_SETUP)); }

}  // namespace app
