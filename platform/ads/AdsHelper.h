#pragma once
#include "engine/core/Event.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPlacement.h"

namespace platform {

enum class BannerPosition { Top, Bottom };
// The smart banner spans the screen's width; the network picks its height for the device.
enum class BannerSize { SmartBanner };

// The interstitial and banner side of the ads and notifications helper (its local notifications
// are LocalNotifications). It initialises its networks, loads interstitials per network and
// placement and holds them ready, shows a ready one over the app and reports when the person has
// closed it; it shows and hides banners per placement.
//
// Main thread only. Loads and the initialisation complete on a later frame; the completed event
// is raised on the main thread.
class AdsHelper {
public:
    // The helper of the installed platform services (PlatformServices).
    static AdsHelper& Instance();
    // The helper if it was made (and services are installed), without making one (for those that leave).
    static AdsHelper* Peek();

    virtual ~AdsHelper() = default;

    // Starts the networks; each reports initialised some time later.
    virtual void Initialize() = 0;
    virtual bool IsInitialized(AdNetwork network) const = 0;

    // Starts loading an interstitial; it becomes ready later, or never. A placement that is
    // loading or ready already is left as it is.
    virtual void LoadInterstitial(AdNetwork network, const AdPlacement& placement) = 0;
    virtual bool IsInterstitialReady(AdNetwork network, const AdPlacement& placement) const = 0;
    // Shows the ready interstitial over the app; nothing when none is ready.
    virtual void ShowInterstitial(AdNetwork network, const AdPlacement& placement) = 0;
    // Raised once when a shown interstitial has been closed.
    virtual engine::Event<AdNetwork, const AdPlacement&>& InterstitialAdCompleted() = 0;

    virtual void ShowBanner(AdNetwork network, const AdPlacement& placement, BannerPosition position,
                            BannerSize size) = 0;
    virtual void HideBanner(AdNetwork network, const AdPlacement& placement) = 0;
};

}  // namespace platform
