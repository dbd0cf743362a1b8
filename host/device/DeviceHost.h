#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device/DeviceHostSettings.h"
#include "host/device/DeviceNote.h"
#include "host/device/EngineRole.h"
#include "host/device/Phone.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The desktop stand-in for the phone's Android side: the catalog app, the system's live-wallpaper
// preview and the live-wallpaper service are three engine processes (`pellar device-engine`) on one
// data folder, each driven over its own pipes (see Phone for the phone's part of the message
// contract). A device script drives it line by line (docs/scenarios.md, "Device scripts"). Engine
// time runs only while a line steps frames in that engine.
class DeviceHost {
public:
    using Settings = DeviceHostSettings;

    DeviceHost(Settings settings, std::ostream& out);
    ~DeviceHost();

    // Runs the script; prints one line per failure and the summary "N passed, M failed" last.
    // The exit status: 0 when nothing failed, 1 otherwise.
    int Run();
    // Runs script text as if read from the script file (tests).
    int RunText(const std::string& text);

private:
    using Role = EngineRole;
    using enum EngineRole;

    void Line(const std::string& raw);
    void EngineLine(Role role, const std::string& name, const std::string& rest);
    void DeviceCommand(const std::vector<std::string>& words);
    void ExpectDevice(const std::vector<std::string>& words);
    void ExpectFile(const std::vector<std::string>& words, const std::string& line);
    void ExpectActivity(const std::string& how, Role role);
    void ExpectColors(const std::vector<std::string>& words);

    void Expect(bool ok, const std::string& expected, const std::string& got) { tally.Expect(ok, expected, got); }
    void Fail(const std::string& message) { tally.Fail(message); }
    static void Note(const std::string& message) { DeviceNote(message); }

    Settings settings;
    std::ostream& out;
    ScriptTally tally;
    Phone phone;
};

}  // namespace host
