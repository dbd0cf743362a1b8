#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/core/Clock.h"
#include "platform/DesktopPlatformServices.h"

namespace platform {

RemoteConfigService::Side& RemoteConfigService::Current() { return DesktopPlatformServices::Current().RemoteSide(); }

void RemoteConfigService::SetValue(const std::string& key, const std::string& value) {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    side.state.served[key] = value;
}

void RemoteConfigService::SetFailing(bool failing) {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    side.state.failing = failing;
}

void RemoteConfigService::ThrottleFor(double seconds) {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    if (seconds <= 0) side.state.throttledUntil.reset();
    else side.state.throttledUntil = engine::Clock::Now().AddSeconds(seconds);
}

void RemoteConfigService::SetLatency(double seconds) {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    side.state.latencySeconds = seconds < 0 ? 0 : seconds;
}

void RemoteConfigService::ForceStatus(std::optional<DependencyStatus> status) {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    side.state.forcedStatus = status;
}

RemoteConfigService::State RemoteConfigService::Snapshot() {
    Side& side = Current();
    std::lock_guard lock(side.mutex);
    return side.state;
}

}  // namespace platform
