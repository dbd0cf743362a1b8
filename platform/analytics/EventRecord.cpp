/*
 * Turns a recorded call into a JSON object whose keys stay in the order they are assigned below.
 */
#include "platform/analytics/EventRecord.h"

#include <nlohmann/json.hpp>

namespace platform {

nlohmann::ordered_json EventRecord::ToJson() const {
    nlohmann::ordered_json o;
    o["frame"] = Frame;
    o["time"] = Time;
    o["call"] = Call;
    if (!Name.empty()) o["name"] = Name;
    // These two calls get a parameters object even when it is empty.
    if (Call == "LogEvent" || Call == "LogAppEvent") {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [key, value] : Parameters.Items()) {
            if (auto* text = std::get_if<std::string>(&value)) p[key] = *text;
            else p[key] = std::get<int32_t>(value);
        }
        o["parameters"] = std::move(p);
    }
    if (Value) o["value"] = *Value;
    // Present for every LogAppEvent, as null when no value was given.
    if (Call == "LogAppEvent") o["valueToSum"] = ValueToSum ? nlohmann::ordered_json(*ValueToSum) : nullptr;
    return o;
}

}  // namespace platform
