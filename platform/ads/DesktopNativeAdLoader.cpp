/*
 * Passes each load to the SDK together with the loader itself. The SDK is held weakly, so a loader
 * can outlive it.
 */
#include "platform/ads/DesktopNativeAdLoader.h"

#include "engine/core/Log.h"
#include "platform/ads/DesktopMobileAds.h"

namespace platform {

DesktopNativeAdLoader::DesktopNativeAdLoader(std::string unitId, std::weak_ptr<DesktopMobileAds> owner)
    : adUnitId(std::move(unitId)), sdk(std::move(owner)) {}

void DesktopNativeAdLoader::LoadAd(const AdRequest& request) {
    auto owner = sdk.lock();
    if (!owner) {
        engine::Log::Warning("Mobile ads: LoadAd for " + adUnitId + " after the SDK was shut down; nothing loads");
        return;
    }
    // shared_from_this requires that a shared_ptr already owns this loader.
    owner->Request(shared_from_this(), request);
}

}  // namespace platform
