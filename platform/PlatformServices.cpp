/*
 * Hands out the services object the host installed, and logs and aborts when there is none, so
 * callers need no null check.
 */
#include "platform/PlatformServices.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace platform {

PlatformServices& PlatformServices::Current() {
    PlatformServices* services = installed.load();
    if (!services) {
        engine::Log::Error("No platform services are installed: the host must install them before the app runs");
        std::abort();
    }
    return *services;
}

}  // namespace platform
