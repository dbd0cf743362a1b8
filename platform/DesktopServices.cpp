/*
 * Tears the service clients down in two depths: one drops the client instances, the other also
 * clears the state that outlives them.
 */
#include "platform/DesktopServices.h"

#include <optional>

#include "platform/AdsHelper.h"
#include "platform/AnalyticsClient.h"
#include "platform/CloudMessaging.h"
#include "platform/DesktopRemoteServicesApp.h"
#include "platform/LocalNotifications.h"
#include "platform/MobileAds.h"
#include "platform/RemoteConfigClient.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteServicesApp.h"
#include "platform/ServiceWorker.h"
#include "platform/SocialSdk.h"

namespace platform {

void DesktopServices::EndRun() {
    // Comes first, so that work already handed to the worker is done before the clients are
    // dropped.
    ServiceWorker::WaitIdle();
    RemoteConfigClient::ResetInstance();
    RemoteServicesApp::ResetInstance();
    AnalyticsClient::ResetInstance();
    SocialSdk::ResetInstance();
    CloudMessaging::ResetInstance();
    LocalNotifications::ResetInstance();
    AdsHelper::ResetInstance();
    MobileAds::ResetInstance();
}

void DesktopServices::Reset() {
    EndRun();
    RemoteConfigService::Reset();
    // Held in a static, so dropping the app instance does not clear it.
    DesktopRemoteServicesApp::ForceStatus(std::nullopt);
}

}  // namespace platform
