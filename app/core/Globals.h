#pragma once
#include <string>

#include "app/core/RunMode.h"

namespace platform {
class RemoteServicesApp;
}

namespace app {

// Process-wide state: the run mode and the remote services app handle. Main thread only.
// Every analytics event is sent only while IsFirebaseInitialized().
class Globals {
public:
    Globals() = delete;

    // "application", "wallpaper" or "preview" (exact, case-sensitive); any other text changes nothing.
    static void SetRunMode(const std::string& mode);
    static RunMode GetRunMode() { return runMode; }
    static bool IsRunModeApplication() { return runMode == RunMode::APPLICATION; }
    static bool IsRunModePreview() { return runMode == RunMode::PREVIEW; }

    static void SetFirebaseInstance(platform::RemoteServicesApp* app) { firebaseApp = app; }
    static platform::RemoteServicesApp* FirebaseApp() { return firebaseApp; }
    static bool IsFirebaseInitialized() { return firebaseApp != nullptr; }

    // Back to process start (UNKNOWN, no handle): for tests and for a host that runs several
    // engines one after the other in one process.
    static void Reset();

private:
    static inline RunMode runMode = RunMode::UNKNOWN;
    static inline platform::RemoteServicesApp* firebaseApp = nullptr;
};

}  // namespace app
