#pragma once
#include <atomic>

namespace platform {

class AdsHelper;
class AnalyticsClient;
class AndroidBridge;
class CloudMessaging;
class LocalNotifications;
class MobileAds;
class RemoteConfigClient;
class RemoteServicesApp;
class SocialSdk;
class StoreReview;

// Every outside SDK the app talks to, as one object that the host installs for a run and destroys
// at its end: the desktop host installs DesktopPlatformServices, an Android host would install its
// own. The interfaces' Instance() (AndroidBridge::Instance(), AnalyticsClient::Instance(), ...)
// answer from the installed object, so app code never names an implementation, and nothing of a
// run survives into the next because the run owns it all.
//
// A new SDK joins by an accessor here and its implementation in each services object; a subsystem
// reaches it as `PlatformServices::Current().Name()` or through its own Instance().
//
// Install and uninstall on the main thread while no service work runs; the accessors may be called
// from any thread where the interface allows it.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // The installed services. None installed is a fault of the host: it is logged and the process
    // stops, since every caller needs a real service.
    static PlatformServices& Current();
    static bool IsInstalled() { return installed.load() != nullptr; }
    // Installs services (nullptr: none); the caller keeps ownership and uninstalls before destroying.
    static void Install(PlatformServices* services) { installed = services; }

    virtual RemoteServicesApp& RemoteApp() = 0;
    virtual RemoteConfigClient& RemoteConfig() = 0;
    virtual AnalyticsClient& Analytics() = 0;
    virtual SocialSdk& Social() = 0;
    virtual CloudMessaging& Messaging() = 0;
    virtual LocalNotifications& Notifications() = 0;
    virtual AndroidBridge& Android() = 0;
    virtual StoreReview& Review() = 0;
    // The ads and notifications helper's interstitials and banners; PeekAds is it only when made.
    virtual AdsHelper& Ads() = 0;
    virtual AdsHelper* PeekAds() = 0;
    virtual MobileAds& MobileAdsSdk() = 0;

private:
    static inline std::atomic<PlatformServices*> installed{nullptr};
};

}  // namespace platform
