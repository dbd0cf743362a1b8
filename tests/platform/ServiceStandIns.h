#pragma once
#include <nlohmann/json.hpp>

#include "app/core/Globals.h"
#include "platform/DesktopServices.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace testing_services {

// Every remote-services stand-in starts afresh with these settings (created lazily on the data
// folder of that moment), and is dropped again afterwards with the app's globals. Create it after
// the test engine, so the stand-ins see the engine's data folder.
class ServiceStandIns {
public:
    explicit ServiceStandIns(const nlohmann::json& settings = nlohmann::json::object()) {
        ResetAll();
        platform::ServiceSettings::Set(settings);
    }
    ~ServiceStandIns() { ResetAll(); }
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

    // A new run on the same phone: the clients go, the service and the settings stay.
    static void NewRun() {
        platform::DesktopServices::EndRun();
        app::Globals::Reset();
    }

    static void ResetAll() {
        platform::DesktopServices::Reset();
        app::Globals::Reset();
        platform::ServiceSettings::Reset();
    }
};

}  // namespace testing_services
