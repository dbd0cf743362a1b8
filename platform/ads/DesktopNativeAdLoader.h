#pragma once
#include <memory>
#include <string>

#include "platform/ads/NativeAdLoader.h"

namespace platform {

class DesktopMobileAds;

// A native ad loader of the desktop mobile ads SDK: LoadAd hands the request to the SDK, which
// answers on a later frame as the ad unit's settings say.
class DesktopNativeAdLoader : public NativeAdLoader, public std::enable_shared_from_this<DesktopNativeAdLoader> {
public:
    DesktopNativeAdLoader(std::string unitId, std::weak_ptr<DesktopMobileAds> owner);

    const std::string& AdUnitId() const override { return adUnitId; }
    void LoadAd(const AdRequest& request) override;

private:
    std::string adUnitId;
    std::weak_ptr<DesktopMobileAds> sdk;
};

}  // namespace platform
