#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace platform {

// The remote side of remote configuration as scenarios and tests steer it: values it serves on
// top of its source, a failing or throttling service, and how long it takes to answer. It outlives
// the client (a new run on the phone talks to the same service). Safe from any thread.
class RemoteConfigService {
public:
    struct State {
        std::map<std::string, std::string> served;  // served on top of the source's values
        bool failing = false;
        std::optional<engine::DateTime> throttledUntil;
        std::optional<double> latencySeconds;  // replaces the "latencySeconds" setting when set
    };

    static void SetValue(const std::string& key, const std::string& value);
    static void SetFailing(bool failing);
    // Answers 429 with a Retry-After until this many seconds from now (wall clock).
    static void ThrottleFor(double seconds);
    static void SetLatency(double seconds);
    static State Snapshot();
    static void Reset();

private:
    static std::mutex mutex;
    static State state;
};

}  // namespace platform
