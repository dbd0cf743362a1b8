#pragma once
#include <string>

namespace platform {

// The remote services' analytics client: named events with no parameter or one text parameter,
// and user properties. Main thread only. The app sends only while its services handle is set.
class AnalyticsClient {
public:
    // The client's predefined app-open event.
    static constexpr const char* EVENT_APP_OPEN = "app_open";

    // The client of the installed platform services (PlatformServices).
    static AnalyticsClient& Instance();
    virtual ~AnalyticsClient() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
