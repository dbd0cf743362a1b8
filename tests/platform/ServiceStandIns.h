#pragma once
#include <nlohmann/json.hpp>

#include "platform/ServiceSettings.h"

namespace testing_services {

// The stand-ins' settings for one test. They belong to the test engine's services (as the remote
// side does), so create this after the engine and before the first use of a stand-in.
class ServiceStandIns {
public:
    explicit ServiceStandIns(const nlohmann::json& settings = nlohmann::json::object()) {
        platform::ServiceSettings::Set(settings);
    }
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;
};

}  // namespace testing_services
