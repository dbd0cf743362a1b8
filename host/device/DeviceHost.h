#pragma once
#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device/EngineProcess.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The desktop stand-in for the phone's Android side: the catalog app, the system's live-wallpaper
// preview and the live-wallpaper service are three engine processes (`pellar device-engine`) on one
// data folder, each driven over its own pipes. The host keeps the Android side's part of the
// message contract: it starts the app with "RunMode" "application"; on "applyWallpaper" it opens
// the preview (a new preview engine, or "RunMode" "preview" again to the open one); when the person
// sets the wallpaper it closes the preview, sends "AndroidWallpaperChanged" to the app and starts
// the wallpaper engine with "RunMode" "wallpaper" (or sends that again); on "clearWallpaper" it
// stops the wallpaper engine; after a reboot it starts the wallpaper engine again when a wallpaper
// is set. A device script drives it line by line (docs/scenarios.md, "Device scripts"). Engine time
// runs only while a line steps frames in that engine.
class DeviceHost {
public:
    struct Settings {
        std::string program;                  // the pellar executable the engines run
        std::vector<std::string> engineArgs;  // run options passed to every engine (--data, --content, ...)
        std::string dataDir;                  // the shared persistent data folder
        std::string script;                   // the device script
        double timeoutSeconds = 60.0;         // the longest wait for any one answer of an engine
    };

    DeviceHost(Settings settings, std::ostream& out);
    ~DeviceHost();

    // Runs the script; prints one line per failure and the summary "N passed, M failed" last.
    // The exit status: 0 when nothing failed, 1 otherwise.
    int Run();
    // Runs script text as if read from the script file (tests).
    int RunText(const std::string& text);

private:
    enum Role { App = 0, Preview = 1, Wallpaper = 2 };
    static const char* RoleName(Role role);
    // "app", "preview" or "wallpaper"; false for any other word.
    static bool ParseRole(const std::string& word, Role& role);
    static const char* ModeText(Role role);

    void Line(const std::string& raw);
    void EngineLine(Role role, const std::string& name, const std::string& rest);
    void DeviceCommand(const std::vector<std::string>& words);
    void ExpectDevice(const std::vector<std::string>& words);
    void ExpectFile(const std::vector<std::string>& words, const std::string& line);

    bool IsRunning(Role role);
    bool StartEngine(Role role);
    void StopEngine(Role role);
    void Deliver(Role role, const std::string& operation, const std::string& text);
    void Answer(Role role, const EngineProcess::Reply& reply);
    void React(Role role, const nlohmann::json& call);
    void OpenPreview();
    void SetWallpaper();
    // Reports engines that ended without the host ending them (a failure unless with status 0),
    // and frees their places.
    void ReportEnds();
    // The same for one engine, keeping its place; false when there was nothing to report.
    bool ReportEnd(Role role);

    void Fail(const std::string& message) { tally.Fail(message); }
    void Note(const std::string& message);

    Settings settings;
    std::ostream& out;
    std::array<std::unique_ptr<EngineProcess>, 3> engines;
    bool wallpaperSet = false;  // the phone's wallpaper is this app's live wallpaper
    int reactionDepth = 0;
    ScriptTally tally;
};

}  // namespace host
