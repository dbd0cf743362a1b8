/*
 * Checks and returns the installed services from a single load of the atomic pointer, so both
 * concern the same object.
 */
#include "platform/PlatformServices.h"

#include "engine/core/Assert.h"

namespace platform {

PlatformServices& PlatformServices::Current() {
    PlatformServices* services = installed.load();
    if (!PELLAR_ASSERT(services, "no platform services are installed: the host must install them before the app runs"))
        engine::Assert::NoSafeWayOut();
    return *services;
}

}  // namespace platform
