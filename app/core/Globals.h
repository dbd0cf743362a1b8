#pragma once
#include <string>

#include "app/core/RunMode.h"

namespace platform {
class RemoteServicesApp;
}

namespace app {

// The run's state: the run mode and the remote services app handle, a static facade over the
// running engine's (a new engine starts UNKNOWN, with no handle). Main thread only.
// Every analytics event is sent only while IsFirebaseInitialized().
class Globals {
public:
    Globals() = delete;

    // "application", "wallpaper" or "preview" (exact, case-sensitive); any other text changes nothing.
    static void SetRunMode(const std::string& mode);
    static RunMode GetRunMode() { return S().runMode; }
    static bool IsRunModeApplication() { return S().runMode == RunMode::APPLICATION; }
    static bool IsRunModePreview() { return S().runMode == RunMode::PREVIEW; }

    static void SetFirebaseInstance(platform::RemoteServicesApp* app) { S().firebaseApp = app; }
    static platform::RemoteServicesApp* FirebaseApp() { return S().firebaseApp; }
    static bool IsFirebaseInitialized() { return S().firebaseApp != nullptr; }

private:
    struct State {
        RunMode runMode = RunMode::UNKNOWN;
        platform::RemoteServicesApp* firebaseApp = nullptr;
    };
    static State& S();
};

}  // namespace app
