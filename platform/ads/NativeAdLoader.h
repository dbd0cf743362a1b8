#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "platform/ads/AdRequest.h"

namespace platform {

class NativeAd;

// The mobile ads SDK's loader of unified native ads for one ad unit. After LoadAd exactly one of
// NativeAdLoaded and FailedToLoad follows on a later frame, on the main thread. NativeAdClicked is
// raised whenever the person clicks an ad this loader loaded, for as long as that ad lives (the ad
// keeps its loader alive).
class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;

    virtual const std::string& AdUnitId() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;

    engine::Event<const std::shared_ptr<NativeAd>&> NativeAdLoaded;
    engine::Event<const std::string&> FailedToLoad;
    engine::Event<> NativeAdClicked;
};

}  // namespace platform
