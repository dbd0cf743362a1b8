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
    static bool IsVirtual() { return isVirtual; }

private:
    static inline bool isVirtual = false;
    static inline bool frozen = false;
    static inline DateTime base;
    static inline double unscaledAtSet = 0;
};

}  // namespace engine
