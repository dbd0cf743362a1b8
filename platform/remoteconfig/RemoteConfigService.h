#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "platform/remoteconfig/RemoteServicesApp.h"

namespace platform {

// The remote side of remote configuration as scenarios and tests steer it: values it serves on
// top of its source, a failing or throttling service, how long it takes to answer, and a dependency
// status the device reports whatever the settings say. A static facade over the installed services
// object's remote side (DesktopPlatformServices), so each run talks to a service at its defaults;
// a host that restarts the app on the same phone carries it over. Safe from any thread.
class RemoteConfigService {
public:
    struct State {
        std::map<std::string, std::string> served;  // served on top of the source's values
        bool failing = false;
        std::optional<engine::DateTime> throttledUntil;
        std::optional<double> latencySeconds;  // replaces the "latencySeconds" setting when set
        std::optional<DependencyStatus> forcedStatus;  // the dependency check's result when set
    };
    // What a services object holds.
    struct Side {
        std::mutex mutex;
        State state;
    };

    static void SetValue(const std::string& key, const std::string& value);
    static void SetFailing(bool failing);
    // Answers 429 with a Retry-After until this many seconds from now (wall clock).
    static void ThrottleFor(double seconds);
    static void SetLatency(double seconds);
    // Nothing: the dependency check answers as the settings say.
    static void ForceStatus(std::optional<DependencyStatus> status);
    static State Snapshot();

private:
    static Side& Current();
};

}  // namespace platform
