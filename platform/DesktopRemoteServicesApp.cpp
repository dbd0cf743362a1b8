/*
 * Plays the start-up dependency check of the remote services on the desktop. The result comes from
 * the "remote" settings, read once in the constructor, unless ForceStatus has set another. The
 * check returns an unfinished task at once and completes it from the main thread's dispatcher. One
 * mutex guards the shared instance and another the forced status.
 */
#include "platform/DesktopRemoteServicesApp.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace platform {

namespace {
std::mutex instanceMutex;
std::unique_ptr<DesktopRemoteServicesApp> instance;

// ParseStatus accepts just the names of the values listed here, so a new status must be added both
// here and in StatusName.
constexpr DependencyStatus ALL_STATUSES[] = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther,
};
}  // namespace

// The lock covers making the instance, not its later use, so a reference obtained here dangles
// after ResetInstance.
RemoteServicesApp& RemoteServicesApp::Instance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = std::make_unique<DesktopRemoteServicesApp>();
    return *instance;
}

void RemoteServicesApp::ResetInstance() {
    std::lock_guard lock(instanceMutex);
    instance.reset();
}

const char* RemoteServicesApp::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached for a value outside the enumeration, such as a cast integer, which the switch does
    // not match.
    return "UnavailableOther";
}

// Matches the exact name, including case. On failure out keeps its old value.
bool RemoteServicesApp::ParseStatus(const std::string& text, DependencyStatus& out) {
    for (DependencyStatus s : ALL_STATUSES) {
        if (text == StatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

// An unknown name is logged and treated as Available, so a typing error in the settings does not
// block start-up.
DesktopRemoteServicesApp::DesktopRemoteServicesApp() {
    std::string text = ServiceSettings::Get<std::string>("remote", "dependencies", "Available");
    if (!ParseStatus(text, status)) {
        engine::Log::Error("Remote settings: \"dependencies\" is \"" + text +
                           "\", not a dependency status name; the check reports Available");
        status = DependencyStatus::Available;
    }
    checkFails = ServiceSettings::Get<bool>("remote", "dependencyCheckFails", false);
}

// An empty optional takes the override away, and the configured result counts again.
void DesktopRemoteServicesApp::ForceStatus(std::optional<DependencyStatus> s) {
    std::lock_guard lock(forcedMutex);
    forced = s;
}

// The configured values are copied now and the lambda does not capture this, so it does not depend
// on the instance still existing when it runs. The task is captured by copy, and setting the
// result on that copy completes the one returned to the caller.
Task<DependencyStatus> DesktopRemoteServicesApp::CheckAndFixDependenciesAsync() {
    Task<DependencyStatus> task;
    DependencyStatus configured = status;
    bool fails = checkFails;
    // The forced status is read when the check ends, so a scenario line right after start-up began
    // still decides it.
    engine::MainThreadDispatcher::Post([task, configured, fails]() mutable {
        std::optional<DependencyStatus> force;
        {
            std::lock_guard lock(forcedMutex);
            force = forced;
        }
        // A forced status beats both settings, even a configured failure; the failure in turn
        // beats the configured status.
        if (force) task.SetResult(*force);
        else if (fails) task.SetError("the dependency check could not run");
        else task.SetResult(configured);
        // Holds the dispatcher's thread until the worker has finished, so work that the result
        // started there is done before the next posted item runs.
        ServiceWorker::WaitIdle();
    });
    return task;
}

}  // namespace platform
