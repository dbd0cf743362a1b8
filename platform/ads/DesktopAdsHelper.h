#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "platform/ads/AdsHelper.h"
#include "platform/analytics/JsonLinesFile.h"

namespace platform {

struct NativeAdCreative;

// The desktop stand-in for the interstitial and banner side of the ads and notifications helper.
//
// AdMob reports initialised "initDelaySeconds" of engine time after Initialize. A load of a
// placement fills (the interstitial is ready) or finds no fill "latencySeconds" after it was asked
// for; both come from the "ads" settings, for every placement, and per placement under
// "placements" ({"Home": {"fill": false, "latencySeconds": 2, "adUnit": "..."}}). Defaults: fill
// after 1 s, initialised after 0.5 s. A shown interstitial covers the screen (DesktopAdViews, with
// the test creatives of the mobile ads SDK in turn) until the person taps its close button
// (CloseButtonRect) or CloseInterstitial is called; then the completed event is raised. Banners
// are shown at once at the bottom of the screen, in the smart-banner height. Every call of the app
// is recorded in RECORDS_FILE in the data folder.
class DesktopAdsHelper : public AdsHelper, public std::enable_shared_from_this<DesktopAdsHelper> {
public:
    static constexpr const char* RECORDS_FILE = "ads.jsonl";

    explicit DesktopAdsHelper(const std::string& dataFolder);
    ~DesktopAdsHelper() override;
    DesktopAdsHelper(const DesktopAdsHelper&) = delete;
    DesktopAdsHelper& operator=(const DesktopAdsHelper&) = delete;

    // The helper of this run as its desktop stand-in (the host, scenarios and tests).
    static DesktopAdsHelper& Current();

    void Initialize() override;
    bool IsInitialized(AdNetwork network) const override;
    void LoadInterstitial(AdNetwork network, const AdPlacement& placement) override;
    bool IsInterstitialReady(AdNetwork network, const AdPlacement& placement) const override;
    void ShowInterstitial(AdNetwork network, const AdPlacement& placement) override;
    engine::Event<AdNetwork, const AdPlacement&>& InterstitialAdCompleted() override { return completed; }
    void ShowBanner(AdNetwork network, const AdPlacement& placement, BannerPosition position,
                    BannerSize size) override;
    void HideBanner(AdNetwork network, const AdPlacement& placement) override;

    // Fill and latency of later loads: of one placement, or of every placement when name is empty.
    void SetFill(const std::string& name, bool fill);
    void SetLatency(const std::string& name, double seconds);

    // The person closes the shown interstitial. False when none is shown.
    bool CloseInterstitial();
    // The placement whose interstitial covers the screen now, or null.
    const std::string* ShownInterstitial() const { return shown ? &*shown : nullptr; }
    int ShowCount(const std::string& name) const;
    int LoadRequests(const std::string& name) const;
    bool IsBannerShown(const std::string& name) const;
    // The placements whose banners are shown, by name.
    const std::map<std::string, BannerSize>& Banners() const { return banners; }

    // An area of the screen in pixels from the bottom left.
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(engine::Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    };
    // Where the shown interstitial's close button is.
    static Area CloseButtonRect(int screenWidth, int screenHeight);
    // The smart banner's height in pixels for a screen: 32, 50 or 90 density-independent pixels for
    // a screen up to 400, up to 720 or over 720 of them high.
    static int SmartBannerHeight(int screenHeight, float dpi);

private:
    struct Placement {
        std::optional<bool> fill;      // unset: the default
        std::optional<double> latency;
        bool loading = false;
        bool ready = false;
        int loadRequests = 0;
        int shows = 0;
        int generation = 0;  // answers of a load that was overtaken are void
    };

    Placement& Slot(const std::string& name);
    bool FillOf(const Placement& p) const { return p.fill.value_or(defaultFill); }
    double LatencyOf(const Placement& p) const { return p.latency.value_or(defaultLatency); }
    void Answer(const std::string& name, int generation);
    void Record(const char* call, AdNetwork network, const std::string& placement);
    std::shared_ptr<const NativeAdCreative> NextCreative();

    JsonLinesFile records;
    double initDelay = 0.5;
    bool defaultFill = true;
    double defaultLatency = 1.0;
    bool initializing = false;
    bool admobInitialized = false;
    std::map<std::string, Placement> placements;
    std::optional<std::string> shown;
    std::map<std::string, BannerSize> banners;
    engine::Ref<engine::SceneObject> interstitialView;
    std::map<std::string, engine::Ref<engine::SceneObject>> bannerViews;
    std::optional<std::vector<std::string>> creatives;
    size_t nextCreative = 0;
    engine::Event<AdNetwork, const AdPlacement&> completed;
};

}  // namespace platform
