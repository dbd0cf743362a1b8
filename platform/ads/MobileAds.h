#pragma once
#include <memory>
#include <string>

namespace platform {

class NativeAdLoader;

// The mobile ads SDK, its native side: loaders of unified native ads per ad unit. Main thread only.
class MobileAds {
public:
    // The SDK of the installed platform services (PlatformServices). Ads and loaders that are still
    // held when the services go keep working on their own.
    static MobileAds& Instance();

    virtual ~MobileAds() = default;

    // A new loader for the ad unit; it loads nothing until LoadAd.
    virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

}  // namespace platform
