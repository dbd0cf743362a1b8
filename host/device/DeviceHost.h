#pragma once
#include <array>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/WallpaperColors.h"
#include "host/device/DeviceClock.h"
#include "host/device/EngineProcess.h"
#include "host/run/WallpaperStill.h"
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
        std::string contentDir;               // the engines' content folder (for catalog previews)
        std::string script;                   // the device script
        double timeoutSeconds = 60.0;         // the longest wait for any one answer of an engine
        // The steady clock the wallpaper engine's deaths are timed by and its restarts wait on (the
        // system's when null; not owned), so a test can put ten seconds between two deaths and
        // wait out a back-off without waiting.
        DeviceClock* clock = nullptr;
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
    void ExpectActivity(const std::string& how, Role role);
    void ExpectColors(const std::vector<std::string>& words);

    // What the phone shows: an engine is visible while the screen is on, the wallpaper only while
    // the home screen is not covered by an app.
    bool ShouldBeVisible(Role role) const;
    // Tells every running engine whose visibility changed, and marks where it stood then.
    void ApplyVisibility();
    void SendVisibility(Role role, bool visible);
    void SendBatterySaver(Role role);
    // The engine's answer to {"status": true}, or null (after a failure line) when it gave none.
    nlohmann::json Status(Role role);

    // The wallpaper engine ended without the host ending it while a wallpaper is set: restarted after
    // a back-off, or, at the second end within 10 s, replaced by the static frame.
    void WallpaperDied();
    // The last good frame the wallpaper left in the data folder when it reads as a frame of the set
    // wallpaper, else its catalog preview (WallpaperStill::Choose); what was wrong with a kept frame
    // passed over is written to standard error.
    WallpaperStill::Choice StaticFrame();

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

    void Expect(bool ok, const std::string& expected, const std::string& got) { tally.Expect(ok, expected, got); }
    void Fail(const std::string& message) { tally.Fail(message); }
    void Note(const std::string& message);

    Settings settings;
    DeviceClock systemClock;
    DeviceClock& clock;  // settings.clock, or the system's
    std::ostream& out;
    std::array<std::unique_ptr<EngineProcess>, 3> engines;
    bool wallpaperSet = false;  // the phone's wallpaper is this app's live wallpaper
    bool screenOn = true;
    bool appOver = false;  // an app covers the home screen
    bool batterySaver = false;
    std::vector<double> wallpaperDeaths;  // steady-clock seconds of the wallpaper engine's recent ends
    bool staticWallpaper = false;         // the phone shows a still frame in place of the live wallpaper
    WallpaperStill::Source staticSource = WallpaperStill::Source::None;
    // The colours the phone themes its bars and menus after: told by the wallpaper engine, or those of
    // the static frame; none with no wallpaper of ours.
    std::optional<engine::WallpaperColors> colors;
    // Per engine: what it was last told, and its frames, sensor reads and processor time then.
    struct Shown {
        bool visible = true;
        long frames = 0;
        long sensorReads = 0;
        double cpuSeconds = 0;
    };
    std::array<Shown, 3> shown{};
    std::array<bool, 3> endedBadly{};  // the engine's last reported end was a failure
    int reactionDepth = 0;
    ScriptTally tally;
};

}  // namespace host
