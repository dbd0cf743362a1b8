#pragma once
#include <string>

#include "platform/remoteconfig/RemoteServicesApp.h"

namespace platform {

// The desktop services app. Its dependency check ends on the main thread at the next frame
// boundary with the status of the "remote" settings ("dependencies", a status name), or faults
// when "dependencyCheckFails" is true. A status forced on the remote side (RemoteConfigService::
// ForceStatus, scenarios) takes precedence over both.
class DesktopRemoteServicesApp : public RemoteServicesApp {
public:
    DesktopRemoteServicesApp();

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    const std::string& Name() const override { return name; }

private:
    std::string name = "[DEFAULT]";
    DependencyStatus status = DependencyStatus::Available;
    bool checkFails = false;
};

}  // namespace platform
