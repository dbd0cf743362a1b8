#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/device/DeviceHostSettings.h"
#include "host/device/DeviceNote.h"
#include "host/device/EngineRole.h"
#include "host/device/Phone.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The device-script interpreter: reads a script line by line (docs/scenarios.md, "Device scripts")
// and turns each into what the person does to the phone, a scenario line for one of its engines, or
// a check of what the phone shows; results go to the tally.
class DeviceScript {
public:
    DeviceScript(const DeviceHostSettings& settings, Phone& phone, ScriptTally& tally, std::ostream& out);

    // Runs the script file; prints one line per failure and the summary "N passed, M failed" last.
    // The exit status: 0 when nothing failed, 1 otherwise.
    int Run();
    // Runs script text as if read from the script file.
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

    const DeviceHostSettings& settings;
    Phone& phone;
    ScriptTally& tally;
    std::ostream& out;
};

}  // namespace host
