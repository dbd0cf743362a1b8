#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/EventLog.h"

namespace platform {

// The desktop analytics client: records every call in EVENT_FILE in the data folder and in
// memory. "analytics" settings: "echo" (bool) also writes each call to the engine's log.
class DesktopAnalyticsClient : public AnalyticsClient {
public:
    static constexpr const char* EVENT_FILE = "analytics.jsonl";

    explicit DesktopAnalyticsClient(const std::string& dataFolder);
    static DesktopAnalyticsClient& Get();

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const EventLog& Events() const { return log; }
    // The last value set for that user property.
    std::optional<std::string> UserProperty(const std::string& name) const;

private:
    void Record(EventRecord record);
    EventLog log;
    std::map<std::string, std::string> properties;
    bool echo = false;
};

}  // namespace platform
