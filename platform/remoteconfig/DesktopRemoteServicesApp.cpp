#include "platform/remoteconfig/DesktopRemoteServicesApp.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/PlatformServices.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace platform {

DesktopRemoteServicesApp::DesktopRemoteServicesApp() {
    std::string text = ServiceSettings::Get<std::string>("remote", "dependencies", "Available");
    if (!ParseStatus(text, status)) {
        engine::Log::Error("Remote settings: \"dependencies\" is \"" + text +
                           "\", not a dependency status name; the check reports Available");
        status = DependencyStatus::Available;
    }
    checkFails = ServiceSettings::Get<bool>("remote", "dependencyCheckFails", false);
}

Task<DependencyStatus> DesktopRemoteServicesApp::CheckAndFixDependenciesAsync() {
    Task<DependencyStatus> task;
    DependencyStatus configured = status;
    bool fails = checkFails;
    // The forced status is read when the check ends, so a scenario line right after start-up began
    // still decides it.
    engine::MainThreadDispatcher::Post([task, configured, fails]() mutable {
        const std::optional<DependencyStatus> force =
            PlatformServices::IsInstalled() ? RemoteConfigService::Snapshot().forcedStatus : std::nullopt;
        if (force) task.SetResult(*force);
        else if (fails) task.SetError("the dependency check could not run");
        else task.SetResult(configured);
        ServiceWorker::WaitIdle();
    });
    return task;
}

}  // namespace platform
