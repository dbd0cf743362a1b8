#pragma once
#include <string>
#include <vector>

#include "host/device/DeviceClock.h"

namespace host {

// What the device host runs: the engines' program and options, their folders and the script.
struct DeviceHostSettings {
    std::string program;                  // the pellar executable the engines run
    std::vector<std::string> engineArgs;  // run options passed to every engine (--data, --content, ...)
    std::string dataDir;                  // the shared persistent data folder
    std::string contentDir;               // the engines' content folder (for catalog previews)
    std::string script;                   // the device script
    double timeoutSeconds = 60.0;         // the longest wait for any one answer of an engine
    // The steady clock the wallpaper engine's deaths are timed by and its restarts wait on (the
    // system's when null; not owned), so a test can put ten seconds between two deaths and
    // wait out a back-off without waiting.
    DeviceClock* clock = nullptr;
};

}  // namespace host
