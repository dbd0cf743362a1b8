#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/PlatformServices.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace platform {

class DesktopAdsHelper;
class DesktopAnalyticsClient;
class DesktopAndroidBridge;
class DesktopCloudMessaging;
class DesktopLocalNotifications;
class DesktopMobileAds;
class DesktopRemoteConfigClient;
class DesktopRemoteServicesApp;
class DesktopSocialSdk;
class DesktopStoreReview;

// The desktop stand-ins of one run, on one data folder, with what they start from: the service
// settings (ServiceSettings, none until given) and the remote side (RemoteConfigService, at its
// defaults). Each stand-in is made on first use, with the settings of that moment, and persists in
// this object's data folder; destroying the object waits for the service worker and then ends the
// stand-ins in reverse order of creation. What they persisted stays in the folder; a host that
// restarts the app on the same phone copies the settings and the remote side to the next run's.
//
// Installs itself on construction and uninstalls on destruction, so a run needs only to own it (one
// run at a time).
class DesktopPlatformServices : public PlatformServices {
public:
    explicit DesktopPlatformServices(std::string dataFolder);
    ~DesktopPlatformServices() override;
    DesktopPlatformServices(const DesktopPlatformServices&) = delete;
    DesktopPlatformServices& operator=(const DesktopPlatformServices&) = delete;

    // The installed desktop services (a fault, as PlatformServices::Current, when none are).
    static DesktopPlatformServices& Current();
    const std::string& DataFolder() const { return dataFolder; }
    nlohmann::json& SettingsDocument() { return *settings; }
    RemoteConfigService::Side& RemoteSide() { return remoteSide; }

    RemoteServicesApp& RemoteApp() override;
    RemoteConfigClient& RemoteConfig() override;
    AnalyticsClient& Analytics() override;
    SocialSdk& Social() override;
    CloudMessaging& Messaging() override;
    LocalNotifications& Notifications() override;
    AndroidBridge& Android() override;
    StoreReview& Review() override;
    AdsHelper& Ads() override;
    AdsHelper* PeekAds() override;
    MobileAds& MobileAdsSdk() override;

    // The same stand-ins with their desktop controls (scenarios and tests steer them).
    DesktopRemoteServicesApp& DesktopRemoteApp();
    DesktopRemoteConfigClient& DesktopRemoteConfig();
    DesktopAnalyticsClient& DesktopAnalytics();
    DesktopSocialSdk& DesktopSocial();
    DesktopCloudMessaging& DesktopMessaging();
    DesktopLocalNotifications& DesktopNotifications();
    DesktopAndroidBridge& DesktopAndroid();
    DesktopStoreReview& DesktopReview();
    DesktopAdsHelper& DesktopAds();
    DesktopMobileAds& DesktopAdsSdk();

private:
    // The stand-in in slot, made by make on first use and kept in creation order.
    template <class T, class Make>
    T& Lazy(T*& slot, Make&& make);

    std::string dataFolder;
    std::unique_ptr<nlohmann::json> settings;
    RemoteConfigService::Side remoteSide;
    std::recursive_mutex mutex;  // a stand-in may be first used from the service worker
    std::vector<std::shared_ptr<void>> created;  // owners, in creation order
    DesktopRemoteServicesApp* remoteApp = nullptr;
    DesktopRemoteConfigClient* remoteConfig = nullptr;
    DesktopAnalyticsClient* analytics = nullptr;
    DesktopSocialSdk* social = nullptr;
    DesktopCloudMessaging* messaging = nullptr;
    DesktopLocalNotifications* notifications = nullptr;
    DesktopAndroidBridge* android = nullptr;
    DesktopStoreReview* review = nullptr;
    DesktopAdsHelper* ads = nullptr;
    DesktopMobileAds* mobileAds = nullptr;
};

}  // namespace platform
