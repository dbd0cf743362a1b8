#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/core/Clock.h"

namespace platform {

std::mutex RemoteConfigService::mutex;
RemoteConfigService::State RemoteConfigService::state;

void RemoteConfigService::SetValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    state.served[key] = value;
}

void RemoteConfigService::SetFailing(bool failing) {
    std::lock_guard lock(mutex);
    state.failing = failing;
}

void RemoteConfigService::ThrottleFor(double seconds) {
    std::lock_guard lock(mutex);
    if (seconds <= 0) state.throttledUntil.reset();
    else state.throttledUntil = engine::Clock::Now().AddSeconds(seconds);
}

void RemoteConfigService::SetLatency(double seconds) {
    std::lock_guard lock(mutex);
    state.latencySeconds = seconds < 0 ? 0 : seconds;
}

RemoteConfigService::State RemoteConfigService::Snapshot() {
    std::lock_guard lock(mutex);
    return state;
}

void RemoteConfigService::Reset() {
    std::lock_guard lock(mutex);
    state = State{};
}

}  // namespace platform
