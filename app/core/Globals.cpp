/*
 * Maps run mode text to the process-wide enum and puts the shared state back to its start values,
 * launcher offset included.
 */
#include "app/core/Globals.h"

#include "app/runtime/LauncherOffset.h"

namespace app {

void Globals::SetRunMode(const std::string& mode) {
    // Text that matches none of the three leaves the earlier mode standing.
    if (mode == "application") runMode = RunMode::APPLICATION;
    else if (mode == "wallpaper") runMode = RunMode::WALLPAPER;
    else if (mode == "preview") runMode = RunMode::PREVIEW;
}

void Globals::Reset() {
    runMode = RunMode::UNKNOWN;
    firebaseApp = nullptr;
    LauncherOffset::Set(0.0f);
}

}  // namespace app
