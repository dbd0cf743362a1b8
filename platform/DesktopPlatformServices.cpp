/*
 * Owns the desktop versions of the platform services for one run and makes each when it is first
 * asked for. The interface methods forward to the Desktop ones, which go through Lazy; Lazy fills
 * a raw pointer slot and puts the owner in a list ordered by creation. One recursive mutex guards
 * the slots and that list, as the service worker may ask for a service too. Destruction drains the
 * worker, ends the services from last to first, and then uninstalls the object.
 */
#include "platform/DesktopPlatformServices.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "platform/ads/DesktopAdsHelper.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/notifications/DesktopCloudMessaging.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/ads/DesktopMobileAds.h"
#include "platform/remoteconfig/DesktopRemoteConfigClient.h"
#include "platform/remoteconfig/DesktopRemoteServicesApp.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "platform/storereview/DesktopStoreReview.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace platform {

// Installing is possible before any service exists, since the empty slots are filled on demand.
DesktopPlatformServices::DesktopPlatformServices(std::string folder)
    : dataFolder(std::move(folder)), settings(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    Install(this);
}

DesktopPlatformServices::~DesktopPlatformServices() {
    // Continuations still running on the worker may reach a stand-in.
    ServiceWorker::WaitIdle();
    {
        std::lock_guard lock(mutex);
        while (!created.empty()) created.pop_back();
    }
    // Done last, so a service can still reach Current from its destructor. If another object has
    // been installed meanwhile, that one stays.
    if (IsInstalled() && &PlatformServices::Current() == this) Install(nullptr);
}

DesktopPlatformServices& DesktopPlatformServices::Current() {
    // The cast gives null when the installed services are of another kind, which the assertion
    // then reports.
    auto* desktop = dynamic_cast<DesktopPlatformServices*>(&PlatformServices::Current());
    if (!PELLAR_ASSERT(desktop, "the installed platform services are not the desktop stand-ins: install a "
                                "DesktopPlatformServices to reach the desktop controls"))
        engine::Assert::NoSafeWayOut();
    return *desktop;
}

// Returns the service in slot, making it under the lock so that two threads cannot make it twice.
// The mutex is recursive because make may ask for another service on the same thread. If A's
// constructor uses B, B is finished and listed first, giving B, A; A is then destroyed before B.
template <class T, class Make>
T& DesktopPlatformServices::Lazy(T*& slot, Make&& make) {
    std::lock_guard lock(mutex);
    if (!slot) {
        std::shared_ptr<T> made = make();
        slot = made.get();
        // A shared_ptr<void> made from a shared_ptr<T> remembers how to destroy the T, so one list
        // can own unrelated types.
        created.push_back(std::move(made));
    }
    return *slot;
}

DesktopRemoteServicesApp& DesktopPlatformServices::DesktopRemoteApp() {
    return Lazy(remoteApp, [] { return std::make_shared<DesktopRemoteServicesApp>(); });
}

DesktopRemoteConfigClient& DesktopPlatformServices::DesktopRemoteConfig() {
    // The settings are read inside the lambda, so they are those of the first use, and later
    // changes do not reach a client already made.
    return Lazy(remoteConfig, [this] {
        return std::make_shared<DesktopRemoteConfigClient>(DesktopRemoteConfigClient::Settings::FromServiceSettings(),
                                                           dataFolder);
    });
}

DesktopAnalyticsClient& DesktopPlatformServices::DesktopAnalytics() {
    return Lazy(analytics, [this] { return std::make_shared<DesktopAnalyticsClient>(dataFolder); });
}

DesktopSocialSdk& DesktopPlatformServices::DesktopSocial() {
    return Lazy(social, [this] { return std::make_shared<DesktopSocialSdk>(dataFolder); });
}

// The flag is set inside the factory, so the token is scheduled by the one call that made the
// client, and after Lazy has filled the slot and released its lock.
DesktopCloudMessaging& DesktopPlatformServices::DesktopMessaging() {
    bool made = false;
    DesktopCloudMessaging& client = Lazy(messaging, [&made] {
        made = true;
        return std::make_shared<DesktopCloudMessaging>();
    });
    // The token is issued a while after the client is first used.
    if (made) client.ScheduleToken();
    return client;
}

DesktopLocalNotifications& DesktopPlatformServices::DesktopNotifications() {
    return Lazy(notifications, [this] {
        return std::make_shared<DesktopLocalNotifications>(dataFolder, ServiceSettings::Section("notifications"));
    });
}

DesktopAndroidBridge& DesktopPlatformServices::DesktopAndroid() {
    return Lazy(android, [this] { return std::make_shared<DesktopAndroidBridge>(dataFolder); });
}

DesktopStoreReview& DesktopPlatformServices::DesktopReview() {
    return Lazy(review, [this] { return std::make_shared<DesktopStoreReview>(dataFolder); });
}

DesktopAdsHelper& DesktopPlatformServices::DesktopAds() {
    return Lazy(ads, [this] { return std::make_shared<DesktopAdsHelper>(dataFolder); });
}

DesktopMobileAds& DesktopPlatformServices::DesktopAdsSdk() {
    return Lazy(mobileAds, [this] { return std::make_shared<DesktopMobileAds>(dataFolder); });
}

// Null until DesktopAds has been used; asking here does not make the helper.
AdsHelper* DesktopPlatformServices::PeekAds() {
    std::lock_guard lock(mutex);
    return ads;
}

RemoteServicesApp& DesktopPlatformServices::RemoteApp() { return DesktopRemoteApp(); }
RemoteConfigClient& DesktopPlatformServices::RemoteConfig() { return DesktopRemoteConfig(); }
AnalyticsClient& DesktopPlatformServices::Analytics() { return DesktopAnalytics(); }
SocialSdk& DesktopPlatformServices::Social() { return DesktopSocial(); }
CloudMessaging& DesktopPlatformServices::Messaging() { return DesktopMessaging(); }
LocalNotifications& DesktopPlatformServices::Notifications() { return DesktopNotifications(); }
AndroidBridge& DesktopPlatformServices::Android() { return DesktopAndroid(); }
StoreReview& DesktopPlatformServices::Review() { return DesktopReview(); }
AdsHelper& DesktopPlatformServices::Ads() { return DesktopAds(); }
MobileAds& DesktopPlatformServices::MobileAdsSdk() { return DesktopAdsSdk(); }

}  // namespace platform
