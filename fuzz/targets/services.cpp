// Any bytes as the services settings file: every setting read is of its type and in its range.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/ServiceSettings.h"

// The settings are process-wide static state, so one input loads them, reads them and resets them
// before returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::ServiceSettings;
    ServiceSettings::LoadText(std::string(fuzz::Text(data, size)), "fuzz");
    for (const char* section : {"remote", "review", "social", "messaging", "notifications", "android"}) {
        for (const char* key : {"max_requests", "pendingListFrames", "latencySeconds", "token", "echo"}) {
            // The fallback 1.0 itself lies within 0 to 3600, so the range check below can hold
            // whether the key gives a number or not.
            const double n = ServiceSettings::Number(section, key, 1.0, 0.0, 3600.0);
            fuzz::Require(n >= 0.0 && n <= 3600.0, "a number is in its range");
            // This read passes no bounds, so only finiteness is required of it.
            const double d = ServiceSettings::Get<double>(section, key, 2.0);
            fuzz::Require(std::isfinite(d), "a number is finite");
            (void)ServiceSettings::Get<int>(section, key, 3);
            (void)ServiceSettings::Get<bool>(section, key, false);
            (void)ServiceSettings::Get<std::string>(section, key, "x");
        }
    }
    // Without this, one input's settings could reach the next.
    ServiceSettings::Reset();
    return 0;
}
