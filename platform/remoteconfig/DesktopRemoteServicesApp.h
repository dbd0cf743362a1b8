#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "platform/remoteconfig/RemoteServicesApp.h"

namespace platform {

// The desktop services app. Its dependency check ends on the main thread at the next frame
// boundary with the status of the "remote" settings ("dependencies", a status name), or faults
// when "dependencyCheckFails" is true. ForceStatus (scenarios) takes precedence over both.
class DesktopRemoteServicesApp : public RemoteServicesApp {
public:
    DesktopRemoteServicesApp();

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    const std::string& Name() const override { return name; }

    // Outlives the instance, like the device state it stands for. Nothing: back to the settings.
    static void ForceStatus(std::optional<DependencyStatus> status);

private:
    std::string name = "[DEFAULT]";
    DependencyStatus status = DependencyStatus::Available;
    bool checkFails = false;
    static inline std::mutex forcedMutex;
    static inline std::optional<DependencyStatus> forced;
};

}  // namespace platform
