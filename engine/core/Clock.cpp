#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

DateTime Clock::Now() {
    if (isVirtual) {
        if (frozen) return base;
        return base.AddSeconds(Time::UnscaledTime() - unscaledAtSet);
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec)
        .AddSeconds(static_cast<double>(ms) / 1000.0);
}

void Clock::Set(const DateTime& now) {
    isVirtual = true;
    base = now;
    unscaledAtSet = Time::UnscaledTime();
}

void Clock::Freeze(bool f) {
    if (isVirtual && f && !frozen) base = Now();
    if (isVirtual && !f && frozen) unscaledAtSet = Time::UnscaledTime();
    frozen = f;
}

void Clock::UseSystemTime() {
    isVirtual = false;
    frozen = false;
}

}  // namespace engine
