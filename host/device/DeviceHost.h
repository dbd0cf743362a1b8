#pragma once
#include <iosfwd>
#include <string>

#include "host/device/DeviceHostSettings.h"
#include "host/device/DeviceScript.h"
#include "host/device/Phone.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The desktop stand-in for the phone's Android side: the catalog app, the system's live-wallpaper
// preview and the live-wallpaper service are three engine processes (`pellar device-engine`) on one
// data folder, each driven over its own pipes. A device script (DeviceScript) drives the phone
// (Phone, the Android side's part of the message contract), whose engines an EngineSupervisor
// starts, watches and restarts. Engine time runs only while a line steps frames in that engine.
class DeviceHost {
public:
    using Settings = DeviceHostSettings;

    DeviceHost(Settings settings, std::ostream& out);
    ~DeviceHost();

    // Runs the script; prints one line per failure and the summary "N passed, M failed" last.
    // The exit status: 0 when nothing failed, 1 otherwise.
    int Run() { return script.Run(); }
    // Runs script text as if read from the script file (tests).
    int RunText(const std::string& text) { return script.RunText(text); }

private:
    Settings settings;
    ScriptTally tally;
    Phone phone;
    DeviceScript script;
};

}  // namespace host
