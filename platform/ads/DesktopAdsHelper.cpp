/*
 * Simulates an ads helper with timers on the main thread instead of a network. Initialize arms a
 * timer that allows loading; LoadInterstitial arms one per placement that ends in Answer, which
 * marks the placement ready or reports no fill; ShowInterstitial uses up the ready ad, and
 * CloseInterstitial removes its view and raises the completed event. State is kept per placement
 * name, while one interstitial at a time can be shown. The timers and the close button hold weak
 * pointers, so the object must be owned by a shared_ptr for them to have an effect, and a late
 * callback after its end does nothing.
 */
#include "platform/ads/DesktopAdsHelper.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Screen.h"
#include "platform/ads/DesktopAdViews.h"
#include "platform/ads/DesktopMobileAds.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ads/NativeAdCreative.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopAdsHelper& DesktopAdsHelper::Current() { return DesktopPlatformServices::Current().DesktopAds(); }

namespace {
constexpr const char* SECTION = "ads";
}

// Negative times are raised to zero. A placement field that is absent or of the wrong type stays
// unset and follows the default, so {"fill": false} alone still uses the default latency.
DesktopAdsHelper::DesktopAdsHelper(const std::string& dataFolder)
    : records(engine::FileUtil::Join(dataFolder, RECORDS_FILE)),
      initDelay(std::max(0.0, ServiceSettings::Get<double>(SECTION, "initDelaySeconds", 0.5))),
      defaultFill(ServiceSettings::Get<bool>(SECTION, "fill", true)),
      defaultLatency(std::max(0.0, ServiceSettings::Get<double>(SECTION, "latencySeconds", 1.0))) {
    const nlohmann::json& section = ServiceSettings::Section(SECTION);
    auto configured = section.find("placements");
    if (configured != section.end() && configured->is_object()) {
        for (const auto& [name, value] : configured->items()) {
            if (!value.is_object()) {
                engine::Log::Warning("Ads helper settings: placements." + name + " is not an object; defaults apply");
                continue;
            }
            Placement& p = Slot(name);
            if (auto f = value.find("fill"); f != value.end() && f->is_boolean()) p.fill = f->get<bool>();
            if (auto l = value.find("latencySeconds"); l != value.end() && l->is_number())
                p.latency = std::max(0.0, l->get<double>());
        }
    }
}

DesktopAdsHelper::~DesktopAdsHelper() = default;

// Creates the placement with default state on first use. References stay valid when others are
// added, since std::map does not move its elements.
DesktopAdsHelper::Placement& DesktopAdsHelper::Slot(const std::string& name) { return placements[name]; }

void DesktopAdsHelper::Record(const char* call, AdNetwork network, const std::string& placement) {
    records.Append({{"call", call}, {"network", AdNetworkName(network)}, {"placement", placement}});
}

void DesktopAdsHelper::Initialize() {
    records.Append({{"call", "Initialize"}});
    // The call is recorded even when repeated, but a second timer is never started while one is
    // pending or after it has finished.
    if (admobInitialized || initializing) return;
    initializing = true;
    std::weak_ptr<DesktopAdsHelper> weak = weak_from_this();
    engine::MainThreadDispatcher::PostDelayed(initDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->initializing = false;
        self->admobInitialized = true;
        engine::Log::Info("Ads helper: AdMob initialised");
    });
}

bool DesktopAdsHelper::IsInitialized(AdNetwork network) const { return network == AdNetwork::AdMob && admobInitialized; }

// A request is counted in loadRequests only when it really starts a load: calls before
// initialisation, or while the placement is loading or ready, are recorded but not counted.
void DesktopAdsHelper::LoadInterstitial(AdNetwork network, const AdPlacement& placement) {
    Record("LoadInterstitial", network, placement.Name());
    Placement& p = Slot(placement.Name());
    if (!admobInitialized) {
        engine::Log::Warning("Ads helper: LoadInterstitial " + placement.Name() + " before AdMob is initialised; nothing loads");
        return;
    }
    if (p.loading || p.ready) return;
    p.loading = true;
    ++p.loadRequests;
    int generation = ++p.generation;
    std::weak_ptr<DesktopAdsHelper> weak = weak_from_this();
    std::string name = placement.Name();
    // The latency is fixed here, whereas the fill is looked up in Answer. SetLatency therefore
    // affects later loads alone, while SetFill also decides loads that are still waiting.
    engine::MainThreadDispatcher::PostDelayed(LatencyOf(p), [weak, name, generation] {
        if (auto self = weak.lock()) self->Answer(name, generation);
    });
}

// Ends the load whichever way it goes. After no fill neither flag is set, so the app can ask
// again.
void DesktopAdsHelper::Answer(const std::string& name, int generation) {
    Placement& p = Slot(name);
    if (p.generation != generation || !p.loading) return;
    p.loading = false;
    if (FillOf(p)) {
        p.ready = true;
        records.Append({{"event", "InterstitialLoaded"}, {"placement", name}});
    } else {
        engine::Log::Info("Ads helper: no fill for the interstitial " + name);
        records.Append({{"event", "InterstitialNoFill"}, {"placement", name}});
    }
}

bool DesktopAdsHelper::IsInterstitialReady(AdNetwork network, const AdPlacement& placement) const {
    if (network != AdNetwork::AdMob) return false;
    // Uses find rather than Slot, because a const query must not create a placement.
    auto it = placements.find(placement.Name());
    return it != placements.end() && it->second.ready;
}

void DesktopAdsHelper::ShowInterstitial(AdNetwork network, const AdPlacement& placement) {
    Record("ShowInterstitial", network, placement.Name());
    // An interstitial that is already shown blocks another, whose placement stays ready for a
    // later call.
    if (!IsInterstitialReady(network, placement) || shown) return;
    Placement& p = Slot(placement.Name());
    // The ad is used up as it is shown, so the placement can load its next one while this one
    // still covers the screen.
    p.ready = false;
    ++p.shows;
    shown = placement.Name();
    if (auto creative = NextCreative()) {
        std::weak_ptr<DesktopAdsHelper> weak = weak_from_this();
        interstitialView = DesktopAdViews::Interstitial(*creative, [weak] {
            if (auto self = weak.lock()) self->CloseInterstitial();
        });
    }
}

// Interstitials and banners take turns from one shared list, read once on first use. With three
// creatives the indexes run 0, 1, 2, 0. The counter moves on even if a creative fails to load, so
// the next call tries a different one when the list has several.
std::shared_ptr<const NativeAdCreative> DesktopAdsHelper::NextCreative() {
    std::string problems;
    if (!creatives) creatives = NativeAdCreative::ReadList(DesktopMobileAds::CREATIVES_FILE, problems);
    std::shared_ptr<const NativeAdCreative> creative;
    if (!creatives->empty()) creative = NativeAdCreative::Load((*creatives)[nextCreative++ % creatives->size()], problems);
    // Without a creative the ad still counts as shown; only its picture is missing.
    if (!creative) engine::Log::Error("Ads helper: no creative to draw: " + problems);
    return creative;
}

bool DesktopAdsHelper::CloseInterstitial() {
    if (!shown) return false;
    AdPlacement placement(*shown);
    // The name is copied and the state cleared before the event is raised, so a handler that calls
    // ShowInterstitial at once is not blocked by the ad being closed.
    shown.reset();
    // There may be no view, when no creative could be drawn; the placement is completed all the
    // same.
    if (engine::SceneObject* view = interstitialView.Get()) engine::Object::Destroy(view);
    interstitialView = nullptr;
    records.Append({{"event", "InterstitialCompleted"}, {"placement", placement.Name()}});
    completed.Invoke(AdNetwork::AdMob, placement);
    return true;
}

// The position is ignored. A repeated call stores the size again but keeps the existing view; if
// no creative could be drawn the reference stays empty, and the next call tries once more.
void DesktopAdsHelper::ShowBanner(AdNetwork network, const AdPlacement& placement, BannerPosition, BannerSize size) {
    Record("ShowBanner", network, placement.Name());
    banners[placement.Name()] = size;
    engine::Ref<engine::SceneObject>& view = bannerViews[placement.Name()];
    if (view) return;  // shown already
    if (auto creative = NextCreative())
        view = DesktopAdViews::Banner(*creative, static_cast<float>(SmartBannerHeight(engine::Screen::Height(), engine::Screen::Dpi())));
}

// Hiding a banner that was never shown is recorded and otherwise has no effect.
void DesktopAdsHelper::HideBanner(AdNetwork network, const AdPlacement& placement) {
    Record("HideBanner", network, placement.Name());
    banners.erase(placement.Name());
    auto it = bannerViews.find(placement.Name());
    if (it == bannerViews.end()) return;
    if (engine::SceneObject* view = it->second.Get()) engine::Object::Destroy(view);
    bannerViews.erase(it);
}

void DesktopAdsHelper::SetFill(const std::string& name, bool fill) {
    if (!name.empty()) {
        Slot(name).fill = fill;
        return;
    }
    defaultFill = fill;
    // Setting the default also clears what single placements had, from the settings or earlier
    // calls, so that the new value holds for every one of them.
    for (auto& [n, p] : placements) p.fill.reset();
}

void DesktopAdsHelper::SetLatency(const std::string& name, double seconds) {
    // Clamped as in the constructor, so -2 becomes 0.
    seconds = std::max(0.0, seconds);
    if (!name.empty()) {
        Slot(name).latency = seconds;
        return;
    }
    defaultLatency = seconds;
    for (auto& [n, p] : placements) p.latency.reset();
}

// An unknown name counts as zero and is not added to the placements.
int DesktopAdsHelper::ShowCount(const std::string& name) const {
    auto it = placements.find(name);
    return it == placements.end() ? 0 : it->second.shows;
}

int DesktopAdsHelper::LoadRequests(const std::string& name) const {
    auto it = placements.find(name);
    return it == placements.end() ? 0 : it->second.loadRequests;
}

bool DesktopAdsHelper::IsBannerShown(const std::string& name) const { return banners.count(name) != 0; }

// Measured from the bottom left, while the button hangs from the top right, so margin and size are
// both subtracted. On a 540 by 960 screen the scale is 0.5, the size 48 and the margin 16, giving
// x = 476 and y = 896.
DesktopAdsHelper::Area DesktopAdsHelper::CloseButtonRect(int screenWidth, int screenHeight) {
    // The views are scaled from the reference width.
    const float scale = static_cast<float>(screenWidth) / DesktopAdViews::REFERENCE_WIDTH;
    const float size = DesktopAdViews::CLOSE_SIZE * scale;
    const float margin = DesktopAdViews::CLOSE_MARGIN * scale;
    return {static_cast<float>(screenWidth) - margin - size, static_cast<float>(screenHeight) - margin - size, size, size};
}

// One density-independent pixel is one pixel at 160 dpi. A 1920 pixel high screen at 480 dpi has 3
// pixels to each, so it is 640 high, falls in the middle band and gets 50 * 3 = 150 pixels.
int DesktopAdsHelper::SmartBannerHeight(int screenHeight, float dpi) {
    const float dp = dpi / 160.0f;
    const float heightDp = static_cast<float>(screenHeight) / dp;
    const float bannerDp = heightDp <= 400.0f ? 32.0f : heightDp <= 720.0f ? 50.0f : 90.0f;
    return static_cast<int>(std::lround(bannerDp * dp));
}

}  // namespace platform
