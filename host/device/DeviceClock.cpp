/*
 * Reads the monotonic clock in seconds and sleeps on request; a zero or negative wait returns at
 * once.
 */
#include "host/device/DeviceClock.h"

#include <chrono>
#include <thread>

namespace host {

double DeviceClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DeviceClock::Wait(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace host
