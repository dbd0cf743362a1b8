#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace platform {
class NativeAd;
class NativeAdLoader;
}  // namespace platform

namespace app {

// Keeps one AdMob native ad for one ad unit and decides when to fetch a fresh one: a held ad is
// handed out until it has had "native_min_view_count" views, and the next load after that fetches
// a new one while the old one is still handed out. Listeners registered while no ad is held wait,
// once, for the next ad that loads. Clicks on its ads count for the click limit and for analytics.
//
// A plain object; main thread only (the SDK delivers its events there).
class AdmobNativeLoader {
public:
    // Listeners get the loader and the ad.
    using AdListeners = engine::Event<AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>&>;

    explicit AdmobNativeLoader(std::string adPlacementId);
    ~AdmobNativeLoader();
    AdmobNativeLoader(const AdmobNativeLoader&) = delete;
    AdmobNativeLoader& operator=(const AdmobNativeLoader&) = delete;

    void Load();
    void Reload() { Load(); }
    bool IsLoaded() const;
    // Callers test IsLoaded() first.
    std::shared_ptr<platform::NativeAd> GetNativeAdAndIncrementViewCount();

    // With an ad held, the listener gets it at once (one more view); otherwise it waits for the
    // next ad. Either way a load follows, under the loader's rules.
    template <class C>
    void RegisterAdListener(C* owner, void (C::*listener)(AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>&)) {
        if (ServeAtOnce()) {
            (owner->*listener)(this, HeldAdForListener());
        } else {
            adEvents.Add(owner, listener);
        }
        Load();
    }
    template <class C>
    void UnregisterAdListener(C* owner, void (C::*listener)(AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>&)) {
        adEvents.Remove(owner, listener);
    }

    const std::string& PlacementId() const { return placementId; }
    int32_t ViewCount() const { return viewCount; }
    bool IsLoading() const { return isLoading; }
    size_t WaitingListeners() const { return adEvents.Count(); }

private:
    struct Link;

    bool ServeAtOnce();
    std::shared_ptr<platform::NativeAd> HeldAdForListener();
    void OnAdLoaded(const std::shared_ptr<platform::NativeAd>& ad);
    void OnAdFailedToLoad(const std::string& message);
    static void OnAdClicked();

    std::shared_ptr<platform::NativeAd> nativeAd;
    std::string placementId;
    int32_t viewCount = 0;
    bool isLoading = false;
    AdListeners adEvents;
    // The SDK's loader of the outstanding request (a new one per request).
    std::shared_ptr<platform::NativeAdLoader> sdkLoader;
    // Handlers subscribed to SDK loaders reach this loader through it; cleared when it goes, since
    // ads (and their SDK loaders) may outlive it.
    std::shared_ptr<Link> link;
};

}  // namespace app
