#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/analytics/EventParameters.h"

namespace platform {

// One call made to an analytics or social stand-in, as it is recorded.
struct EventRecord {
    long Frame = 0;    // engine frame of the call
    std::string Time;  // wall clock of the call, "YYYY-MM-DDTHH:MM:SS"
    std::string Call;  // "LogEvent", "SetUserProperty", "LogAppEvent", "Init", "ActivateApp"
    std::string Name;  // event or property name; empty for calls without one
    EventParameters Parameters;
    std::optional<std::string> Value;  // a user property's value
    std::optional<float> ValueToSum;

    // One JSON object: frame, time, call, then name, parameters (in order), value, valueToSum as present.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace platform
