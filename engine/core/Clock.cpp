/*
 * Gives the local time from the system or from a virtual base. Virtual time is base plus the
 * unscaled seconds since unscaledAtSet, so the two must change together.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"

namespace engine {

Clock::State& Clock::S() { return EngineContext::Current().clock; }

DateTime Clock::Now() {
    const State& s = S();
    if (s.isVirtual) {
        if (s.frozen) return s.base;
        return s.base.AddSeconds(Time::UnscaledTime() - s.unscaledAtSet);
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm holds whole seconds only, so the milliseconds are added back.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec)
        .AddSeconds(static_cast<double>(ms) / 1000.0);
}

void Clock::Set(const DateTime& now) {
    State& s = S();
    s.isVirtual = true;
    s.base = now;
    s.unscaledAtSet = Time::UnscaledTime();
}

void Clock::Freeze(bool f) {
    State& s = S();
    // Folds the elapsed time into base first: set to 10:00:00 and frozen 5 unscaled seconds later,
    // the clock stays at 10:00:05.
    if (s.isVirtual && f && !s.frozen) s.base = Now();
    if (s.isVirtual && !f && s.frozen) s.unscaledAtSet = Time::UnscaledTime();
    s.frozen = f;
}

void Clock::UseSystemTime() {
    State& s = S();
    s.isVirtual = false;
    s.frozen = false;
}

}  // namespace engine
