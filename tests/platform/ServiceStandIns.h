#pragma once
#include <nlohmann/json.hpp>

#include "app/core/Globals.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace testing_services {

// The stand-ins' settings and a remote side at its defaults for one test, and the app's globals
// cleared before and after. The stand-ins themselves belong to the test engine (made on first use),
// so create this after it and before the first use.
class ServiceStandIns {
public:
    explicit ServiceStandIns(const nlohmann::json& settings = nlohmann::json::object()) {
        ResetAll();
        platform::ServiceSettings::Set(settings);
    }
    ~ServiceStandIns() { ResetAll(); }
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

    // Before a restart of the test engine (a new run on the same phone): the app's globals point
    // into the stand-ins that go with it. The service and the settings stay.
    static void NewRun() { app::Globals::Reset(); }

    static void ResetAll() {
        platform::DesktopPlatformServices::ResetRemoteSide();
        app::Globals::Reset();
        platform::ServiceSettings::Reset();
    }
};

}  // namespace testing_services
