#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdmobNativeLoader.h"
#include "app/ads/InterstitialAdPlacement.h"
#include "app/ads/NativeAdPlacement.h"
#include "engine/core/Behaviour.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPlacement.h"

namespace engine {
class SceneObject;
}

namespace app {

// The catalog app's one ad component, on the start scene's object "AdManager" (kept across scene
// changes). Interstitials: five placements, each switched by a remote key, loaded once at start-up,
// shown at fixed moments under rules that keep them apart, counted per placement and network when
// closed and loaded again after each close until five of a placement have been closed. Natives:
// one loader per placement (home, detail, setup) and the view templates, chosen by remote values.
// Banners: three placements under their remote switches. Main thread only.
class AdManager : public engine::Behaviour {
public:
    static constexpr const char* PLACEMENT_INT_STARTUP = "Startup";
    static constexpr const char* PLACEMENT_INT_HOME = "Home";
    static constexpr const char* PLACEMENT_INT_DETAIL = "Detail";
    static constexpr const char* PLACEMENT_INT_SETUP = "Setup";
    static constexpr const char* PLACEMENT_INT_PREVIEW = "Preview";
    static constexpr const char* PLACEMENT_BANNER_DETAIL = "Detail";
    static constexpr const char* PLACEMENT_BANNER_SETUP = "Setup";
    static constexpr int MAX_INTERSTITIAL_SHOW_COUNT = 5;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void InitializeAds();

    void LoadInterstitialStartup();
    void LoadInterstitialHome();
    void LoadInterstitialDetail();
    void LoadInterstitialSetup();
    void LoadInterstitialPreview();
    bool IsStartupInterstitialLoaded() const;
    void ShowInterstitialStartup();
    bool ShowInterstitialHome();
    void ShowInterstitialDetail();
    void ShowInterstitialSetup();
    void ShowInterstitialPreview();

    AdmobNativeLoader* GetNativeHome() { return homeNativeLoader.get(); }
    AdmobNativeLoader* GetNativeDetail() { return detailNativeLoader.get(); }
    AdmobNativeLoader* GetNativeSetup() { return setupNativeLoader.get(); }
    bool IsHomeNativeLoaded() const { return homeNativeLoader && homeNativeLoader->IsLoaded(); }
    bool IsDetailNativeLoaded() const { return detailNativeLoader && detailNativeLoader->IsLoaded(); }
    void ReloadNativeHome();
    void ReloadNativeDetail();
    void ReloadNativeSetup();

    // New views (copies of a template) under parent; null, with an error line, when the template
    // is not set.
    engine::SceneObject* CreateNativeHome(engine::SceneObject* parent);
    engine::SceneObject* CreateNativeDetail(engine::SceneObject* parent);
    engine::SceneObject* CreateNativeSetup(engine::SceneObject* parent);
    engine::SceneObject* CreateNativeHomeCategories(engine::SceneObject* parent);
    engine::SceneObject* CreateNativeCarousel(engine::SceneObject* parent);

    void ShowBannerHome();
    void ShowBannerDetail();
    void ShowBannerSetup();
    void HideBannerHome();
    void HideBannerDetail();
    void HideBannerSetup();

    // Set in the scene.
    std::vector<std::shared_ptr<InterstitialAdPlacement>> interstitialAds;
    std::shared_ptr<const NativeAdPlacement> nativePlacementHome;
    std::shared_ptr<const NativeAdPlacement> nativePlacementDetail;
    std::shared_ptr<const NativeAdPlacement> nativePlacementSetup;
    std::shared_ptr<const engine::SceneObject> nativeTypeSmallSolidBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeSmallStrokeBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeSmallFullSolidBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeSmallLongSolidBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeLargeFullSolidBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeLargeVerticalBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeLargeVerticalWhiteCtaBlue;
    std::shared_ptr<const engine::SceneObject> nativeTypeLargeCategoriesTop;
    std::shared_ptr<const engine::SceneObject> nativeTypeLargeCategoriesBottom;
    std::shared_ptr<const engine::SceneObject> nativeTypeCarousel;

    // The run's flags, for the host and tests.
    bool IntStartupDisplayed() const { return intStartupDisplayed; }
    bool IntHomeDisplayed() const { return intHomeDisplayed; }
    const InterstitialAdPlacement* FindPlacement(const std::string& name) const;

private:
    engine::Routine LoadAdmobInterstitial(std::string placementName);
    void LoadInterstitial(const char* enabledKey, const char* placementName);
    void OnInterstitialAdCompleted(platform::AdNetwork network, const platform::AdPlacement& placement);
    static InterstitialNetworkInfo* findInterstitialNetworkInfo(InterstitialAdPlacement* asset, platform::AdNetwork network);
    void ReloadInterstitial(const InterstitialNetworkInfo* networkInfo, const platform::AdPlacement& placement);
    const std::shared_ptr<const engine::SceneObject>& NativeViewTypeFromFirebase(const char* placementName) const;
    engine::SceneObject* CreateView(const std::shared_ptr<const engine::SceneObject>& view, const char* which,
                                    engine::SceneObject* parent);
    void ShowBanner(const char* enabledKey, const platform::AdPlacement& placement);
    void HideBanner(const char* enabledKey, const platform::AdPlacement& placement);

    std::map<std::string, InterstitialAdPlacement*> interstitialAdsDict;
    bool intStartupDisplayed = false;
    bool intHomeDisplayed = false;
    bool intHomeSkipFirstTime = false;
    std::unique_ptr<AdmobNativeLoader> homeNativeLoader;
    std::unique_ptr<AdmobNativeLoader> detailNativeLoader;
    std::unique_ptr<AdmobNativeLoader> setupNativeLoader;
};

}  // namespace app
