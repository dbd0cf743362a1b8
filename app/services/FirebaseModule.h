#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/Task.h"

namespace app {

// Starts the remote services for the launcher: the client's dependency check, then remote
// configuration (defaults installed, fetch with a 1-hour cache, activation). The check's
// continuations and the components' start run on the service worker; the completion step runs
// on the main thread. The two flags are each written once and polled by the launcher every frame.
class FirebaseModule {
public:
    FirebaseModule();
    ~FirebaseModule();
    FirebaseModule(const FirebaseModule&) = delete;
    FirebaseModule& operator=(const FirebaseModule&) = delete;

    // The remote configuration start-up has finished, whatever its outcome.
    std::atomic<bool> IsInitialized{false};
    // The dependencies are not available (or the launcher runs outside application mode).
    std::atomic<bool> IsInitError{false};

    // Starts the whole start-up and returns at once.
    void InitializeFirebase();
    // Starts every component (today remote configuration); completes on the main thread.
    void InitializeFirebaseComponents();
    // Installs the defaults (not waited for) and starts the fetch.
    platform::Task<> InitializeRemoteConfig();

    static void LogRemindApplyWallpaperShowEvent();
    static void LogRemindApplyWallpaperClickOkEvent();

private:
    // Continuations reach the module through this link, so one that ends after the module is gone
    // finds it cleared instead of touching freed memory.
    struct Link {
        std::mutex mutex;
        FirebaseModule* module = nullptr;
    };
    template <class F>
    static void WithModule(const std::shared_ptr<Link>& link, F&& f);
    void CompleteComponents(const platform::Task<>& all);

    std::shared_ptr<Link> link;
};

}  // namespace app
