/*
 * Brings up the remote services in a chain of asynchronous steps that ends by setting one of two
 * flags. InitializeFirebase checks the dependencies, and an available status leads to
 * InitializeFirebaseComponents, which starts the remote configuration and posts CompleteComponents
 * to the main thread. A failed check sets IsInitError, while a failed fetch still ends in
 * IsInitialized. The steps hold the shared link, not the module, and reach it through WithModule.
 */
#include "app/services/FirebaseModule.h"

#include <chrono>
#include <vector>

#include "app/core/Globals.h"
#include "app/services/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteServicesApp.h"

namespace app {

using platform::DependencyStatus;
using platform::Task;

FirebaseModule::FirebaseModule() : link(std::make_shared<Link>()) { link->module = this; }

// Taking the lock makes destruction wait for a step that is using the module at this moment; later
// steps find null and do nothing.
FirebaseModule::~FirebaseModule() {
    std::lock_guard lock(link->mutex);
    link->module = nullptr;
}

template <class F>
void FirebaseModule::WithModule(const std::shared_ptr<Link>& link, F&& f) {
    // Held while f runs, so the module cannot vanish midway. The mutex is not recursive: f must
    // neither call WithModule on the same link nor destroy the module.
    std::lock_guard lock(link->mutex);
    if (link->module) f(*link->module);
}

void FirebaseModule::InitializeFirebase() {
    engine::Log::Info("InitializeFirebase()");
    Task<DependencyStatus> check = platform::RemoteServicesApp::Instance().CheckAndFixDependenciesAsync();
    engine::Log::Info("InitializeFirebase - Setup task");

    // A check that was canceled ended without a status as well; it counts as failed, otherwise
    // neither flag would ever be set and the launcher would wait for ever.
    check.ContinueWith([l = link](const Task<DependencyStatus>& task) {
        if (!task.IsFaulted() && !task.IsCanceled()) return;
        WithModule(l, [](FirebaseModule& m) {
            engine::Log::Info("InitializeFirebase - Fail");
            m.IsInitError = true;
        });
    });
    check.ContinueWith([l = link](const Task<DependencyStatus>& task) {
        if (!task.IsCompleted()) return;  // no status to look at; the first continuation reported it
        // Read only after the check above, since a faulted or canceled task has no result.
        DependencyStatus status = task.Result();
        WithModule(l, [status](FirebaseModule& m) {
            if (status == DependencyStatus::Available) {
                engine::Log::Info("InitializeFirebase() - Done");
                m.InitializeFirebaseComponents();
            } else {
                engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                                   platform::RemoteServicesApp::StatusName(status));
                m.IsInitError = true;
            }
        });
    });
}

void FirebaseModule::InitializeFirebaseComponents() {
    std::vector<Task<>> tasks;
    tasks.push_back(InitializeRemoteConfig());
    platform::WhenAll(tasks).ContinueWith([l = link](const Task<>& all) {
        // Only posts here and takes the lock in the posted step, because this continuation is
        // registered while InitializeFirebase's own step still holds the mutex.
        engine::MainThreadDispatcher::Post([l, all] { WithModule(l, [&](FirebaseModule& m) { m.CompleteComponents(all); }); });
    });
}

Task<> FirebaseModule::InitializeRemoteConfig() {
    auto& client = platform::RemoteConfigClient::Instance();
    // The returned task is dropped, so only the fetch below is part of what WhenAll waits for.
    client.SetDefaultsAsync(Constants::RC_DEFAULTS);
    return client.FetchAsync(std::chrono::hours(1));
}

void FirebaseModule::CompleteComponents(const Task<>& all) {
    // The task's outcome only chooses the log text; what happens next depends on the client's own
    // fetch status below.
    if (all.IsCanceled()) engine::Log::Info("RConfig task canceled");
    else if (all.IsFaulted()) engine::Log::Info("RConfig task error");
    else if (all.IsCompleted()) engine::Log::Info("InitializeFirebaseComponents() - Done");

    auto& client = platform::RemoteConfigClient::Instance();
    platform::ConfigInfo info = client.Info();
    switch (info.Status) {
        case platform::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        case platform::LastFetchStatus::Failure:
            if (info.FailureReason == platform::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + info.ThrottledEndTime.ToString());
            else if (info.FailureReason == platform::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Success:
            client.ActivateAsync();
            break;
    }
    // Reached from every case of the switch, so a failed, throttled or pending fetch does not keep
    // the launcher waiting.
    IsInitialized = true;
}

void FirebaseModule::LogRemindApplyWallpaperShowEvent() {
    // Without initialised services the event is dropped, not kept for later.
    if (Globals::IsFirebaseInitialized()) platform::AnalyticsClient::Instance().LogEvent("remind_apply_wp_dlg_show");
}

void FirebaseModule::LogRemindApplyWallpaperClickOkEvent() {
    if (Globals::IsFirebaseInitialized()) platform::AnalyticsClient::Instance().LogEvent("remind_apply_wp_dlg_apply");
}

}  // namespace app
