#pragma once
#include <memory>
#include <string>

namespace platform {

class NativeAdLoader;

// The mobile ads SDK, its native side: loaders of unified native ads per ad unit. Main thread only.
class MobileAds {
public:
    // The SDK of this run, created on first use from the "mobileAds" settings section.
    static MobileAds& Instance();
    // Drops the SDK (tests, a new run). Ads and loaders that are still held keep working on their own.
    static void ResetInstance();

    virtual ~MobileAds() = default;

    // A new loader for the ad unit; it loads nothing until LoadAd.
    virtual std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

}  // namespace platform
