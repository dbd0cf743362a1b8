#pragma once
#include <string>

#include "platform/Task.h"

namespace platform {

// Outcome of the remote services client's check of what it needs on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The remote services client's app instance: the handle behind remote configuration and
// analytics, and the dependency check that must pass before they are used.
class RemoteServicesApp {
public:
    // The app instance of the installed platform services (PlatformServices).
    static RemoteServicesApp& Instance();
    virtual ~RemoteServicesApp() = default;

    // Checks (and on a phone repairs) the client's dependencies. The desktop check reports
    // "dependencies" of the "remote" settings ("Available" unless set); "dependencyCheckFails"
    // true makes the task fault instead.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual const std::string& Name() const = 0;

    static const char* StatusName(DependencyStatus status);
    // Exact name match; false for an unknown name.
    static bool ParseStatus(const std::string& name, DependencyStatus& out);
};

}  // namespace platform
