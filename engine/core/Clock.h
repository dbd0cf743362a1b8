#pragma once
#include "engine/core/DateTime.h"

namespace engine {

// The device's local wall clock. By default it reads the system's local time; tests and scenarios
// set it, and from then on it advances with the engine's unscaled time unless frozen.
class Clock {
public:
    static DateTime Now();
    static void Set(const DateTime& now);
    static void Freeze(bool frozen);
    static void UseSystemTime();
    static bool IsVirtual() { return S().isVirtual; }

    // One per engine context: a new engine starts on the system's time.
    struct State {
        bool isVirtual = false;
        bool frozen = false;
        DateTime base;
        double unscaledAtSet = 0;
    };

private:
    static State& S();
};

}  // namespace engine
