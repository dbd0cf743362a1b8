/*
 * Turns each analytics call into an EventRecord and passes it through Record, which appends it to
 * the log and optionally echoes it. Call tells events and property changes apart, since both put
 * their name in Name. User properties are also kept in a map, so the latest value can be read back
 * without searching the log.
 */
#include "platform/analytics/DesktopAnalyticsClient.h"

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopAnalyticsClient& DesktopAnalyticsClient::Get() { return DesktopPlatformServices::Current().DesktopAnalytics(); }

DesktopAnalyticsClient::DesktopAnalyticsClient(const std::string& dataFolder)
    : log(engine::FileUtil::Join(dataFolder, EVENT_FILE)),
      echo(ServiceSettings::Get<bool>("analytics", "echo", false)) {}

void DesktopAnalyticsClient::Record(EventRecord record) {
    log.Append(std::move(record));
    // The record was moved into the log, so the echo reads the stored entry.
    if (echo) engine::Log::Info("Analytics: " + engine::JsonText::Dump(log.Records().back().ToJson()));
}

void DesktopAnalyticsClient::LogEvent(const std::string& name) {
    EventRecord r;
    r.Call = "LogEvent";
    r.Name = name;
    Record(std::move(r));
}

void DesktopAnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                                      const std::string& parameterValue) {
    EventRecord r;
    r.Call = "LogEvent";
    r.Name = name;
    r.Parameters.Set(parameterName, parameterValue);
    Record(std::move(r));
}

void DesktopAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    EventRecord r;
    r.Call = "SetUserProperty";
    r.Name = name;
    r.Value = value;
    // The map keeps only the latest value while the log gets every call: setting "1" and then "2"
    // adds two records, and UserProperty returns "2".
    properties[name] = value;
    Record(std::move(r));
}

std::optional<std::string> DesktopAnalyticsClient::UserProperty(const std::string& name) const {
    auto it = properties.find(name);
    if (it == properties.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
