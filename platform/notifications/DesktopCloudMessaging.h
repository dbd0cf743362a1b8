#pragma once
#include <memory>
#include <string>

#include "platform/notifications/CloudMessaging.h"

namespace platform {

// The desktop cloud messaging client. The registration token ("messaging" settings: "token",
// "tokenDelaySeconds") is issued once, that long in engine time after the client was first used;
// a handler added later is not told again, as on a phone. Push delivers a message at once.
class DesktopCloudMessaging : public CloudMessaging, public std::enable_shared_from_this<DesktopCloudMessaging> {
public:
    DesktopCloudMessaging();
    static DesktopCloudMessaging& Get();

    // Main thread: the service sends a message; MessageReceived runs now.
    void Push(const std::string& from, const std::string& text);
    const std::string& Token() const { return token; }  // empty until issued
    void ScheduleToken();

private:
    void IssueToken();
    std::string configuredToken;
    double tokenDelay = 1.0;
    std::string token;
};

}  // namespace platform
