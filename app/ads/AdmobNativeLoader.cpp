/*
 * Runs the fetch cycle of one native ad: Load() goes through its checks, makes a fresh SDK loader
 * and subscribes handlers, and OnAdLoaded() or OnAdFailedToLoad() later ends the request by
 * clearing isLoading. The view count rises as the ad is handed out and decides when Load() may
 * replace it. In an editor run an ad counts as present although the pointer can be null, so
 * receivers must accept null.
 */
#include "app/ads/AdmobNativeLoader.h"

#include "app/ads/Session.h"
#include "app/core/Globals.h"
#include "app/services/Constants.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/ads/AdRequest.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NativeAdLoader.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

struct AdmobNativeLoader::Link {
    AdmobNativeLoader* loader;
};

AdmobNativeLoader::AdmobNativeLoader(std::string adPlacementId)
    : placementId(std::move(adPlacementId)), link(std::make_shared<Link>(Link{this})) {}

// A handler may hold the link locked while this object goes, so the pointer is cleared as well as
// the link released.
AdmobNativeLoader::~AdmobNativeLoader() { link->loader = nullptr; }

bool AdmobNativeLoader::IsLoaded() const {
    // A development run has no ads SDK: screens still lay out their native views.
    if (engine::Application::IsEditor()) return true;
    return nativeAd != nullptr;
}

std::shared_ptr<platform::NativeAd> AdmobNativeLoader::GetNativeAdAndIncrementViewCount() {
    ++viewCount;
    return nativeAd;
}

bool AdmobNativeLoader::ServeAtOnce() { return engine::Application::IsEditor() || nativeAd != nullptr; }

std::shared_ptr<platform::NativeAd> AdmobNativeLoader::HeldAdForListener() {
    if (engine::Application::IsEditor()) return nullptr;
    ++viewCount;
    return nativeAd;
}

void AdmobNativeLoader::Load() {
    if (placementId.empty()) {
        engine::Log::Info("AdmobNativeLoader - Load() - missing placement id. Skipping.");
        return;
    }
    if (isLoading) return;
    int64_t minViews = platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NATIVE_MIN_VIEW_COUNT).LongValue();
    // With a minimum of 3, a held ad with two views is kept and one with three may be replaced.
    if (nativeAd && viewCount < minViews) {
        engine::Log::Info("AdmobNativeLoader - Load() - skip until min views");
        return;
    }
    if (Session::AdsHidden()) {
        engine::Log::Info("AdmobNativeLoader - Load() - max click limit. Skipping.");
        return;
    }
    // Set before LoadAd(), so that an answer given within that call would still leave the flag
    // cleared.
    isLoading = true;
    sdkLoader = platform::MobileAds::Instance().CreateNativeAdLoader(placementId);
    std::weak_ptr<Link> weak = link;
    sdkLoader->NativeAdLoaded.Add(this, 0, [weak](const std::shared_ptr<platform::NativeAd>& ad) {
        if (auto l = weak.lock(); l && l->loader) l->loader->OnAdLoaded(ad);
    });
    sdkLoader->FailedToLoad.Add(this, 0, [weak](const std::string& message) {
        if (auto l = weak.lock(); l && l->loader) l->loader->OnAdFailedToLoad(message);
    });
    // A click counts whether or not this loader is still there to see it.
    sdkLoader->NativeAdClicked.Add(this, 0, [] { OnAdClicked(); });
    sdkLoader->LoadAd(platform::AdRequest{});
}

void AdmobNativeLoader::OnAdLoaded(const std::shared_ptr<platform::NativeAd>& ad) {
    engine::Log::Info("Native ad loaded");
    isLoading = false;
    viewCount = 0;
    nativeAd = ad;
    if (adEvents.Count() > 0) {
        // One view for the whole set of waiting listeners.
        viewCount = 1;
        // The list is emptied before the calls, so each listener is served once and one that
        // unregisters meanwhile does not alter the list being walked.
        AdListeners waiting = std::move(adEvents);
        adEvents.RemoveAll();
        waiting.Invoke(this, nativeAd);
    }
}

// The held ad, its view count and the waiting listeners stay as they are; nothing tries again
// until the next Load().
void AdmobNativeLoader::OnAdFailedToLoad(const std::string& message) {
    engine::Log::Info("Native ad failed to load: " + message);
    isLoading = false;
}

void AdmobNativeLoader::OnAdClicked() {
    Session::IncrementAdClicks();
    if (Globals::IsFirebaseInitialized()) platform::AnalyticsClient::Instance().LogEvent("ad_click_native");
}

}  // namespace app
