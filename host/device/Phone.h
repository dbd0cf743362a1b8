#pragma once
#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/WallpaperColors.h"
#include "host/device/DeviceHostSettings.h"
#include "host/device/EngineRole.h"
#include "host/device/EngineSupervisor.h"
#include "host/run/WallpaperStill.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The phone's Android side: what it shows (the wallpaper set, the screen, an app over the home
// screen, battery saver, the still frame of a wallpaper that kept crashing, the colours it themes
// itself after) and its part of the message contract with the engines. It starts the app with
// "RunMode" "application"; on "applyWallpaper" it opens the preview (a new preview engine, or
// "RunMode" "preview" again to the open one); when the person sets the wallpaper it closes the
// preview, sends "AndroidWallpaperChanged" to the app and starts the wallpaper engine with
// "RunMode" "wallpaper" (or sends that again); on "clearWallpaper" it stops the wallpaper engine;
// after a reboot it starts the wallpaper engine again when a wallpaper is set. Any of these may
// start or stop other engines while an engine's answer is being taken.
class Phone : private EngineSupervisor::Listener {
public:
    // Per engine: what it was last told, and its frames, sensor reads and processor time then.
    struct Shown {
        bool visible = true;
        long frames = 0;
        long sensorReads = 0;
        double cpuSeconds = 0;
    };

    Phone(const DeviceHostSettings& settings, ScriptTally& tally, std::ostream& out);

    // One to three colour texts, primary first; nothing when there are none, more, or one is no colour.
    static std::optional<engine::WallpaperColors> ColorsOf(const std::vector<std::string>& texts);

    bool IsRunning(EngineRole role) { return supervisor.IsRunning(role); }
    // The person opens the app; false (after a failure line) when its engine does not start.
    bool OpenApp() { return supervisor.Start(EngineRole::App); }
    // One scenario line for a running engine, numbered as in the script.
    void SendLine(EngineRole role, const std::string& line, int number);
    // Reports engines that ended without the phone ending them, restarting a crashed wallpaper.
    void ReportEnds() { supervisor.ReportEnds(); }
    // Stops every engine.
    void ShutDown();

    // What the person does.
    void SetWallpaper();
    void CancelPreview();
    void Reboot();
    // The person removes the live wallpaper in the phone's settings.
    void ClearWallpaper();
    void SetScreen(bool on);
    void SetAppOver(bool over);
    void SetBatterySaver(bool on);
    // The launcher's page offset, "0" to "1", for the wallpaper engine.
    void ScrollPages(const std::string& offset);
    // The system ends a running engine (low memory): no goodbye.
    void Kill(EngineRole role);

    // The engine's answer to {"status": true}, or null (after a failure line) when it gave none.
    nlohmann::json Status(EngineRole role);
    const Shown& LastShown(EngineRole role) const { return shown[Slot(role)]; }
    double CpuSeconds(EngineRole role) const { return supervisor.CpuSeconds(role); }
    // The phone shows a still frame in place of the live wallpaper, and which one.
    bool ShowsStill() const { return staticWallpaper; }
    WallpaperStill::Source StillSource() const { return staticSource; }
    const std::optional<engine::WallpaperColors>& Colors() const { return colors; }

private:
    using enum EngineRole;

    void React(EngineRole role, const nlohmann::json& call) override;
    void Started(EngineRole role) override;
    void Ended(EngineRole role, bool failed) override;

    // What the phone shows: an engine is visible while the screen is on, the wallpaper only while
    // the home screen is not covered by an app.
    bool ShouldBeVisible(EngineRole role) const;
    // Tells every running engine whose visibility changed, and marks where it stood then.
    void ApplyVisibility();
    void SendVisibility(EngineRole role, bool visible);
    void SendBatterySaver(EngineRole role);
    void Deliver(EngineRole role, const std::string& operation, const std::string& text);
    void OpenPreview();
    // The wallpaper engine ended without the phone ending it while a wallpaper is set: restarted
    // after a back-off, or, at the second end within 10 s, replaced by the static frame.
    void WallpaperDied();
    // The last good frame the wallpaper left in the data folder when it reads as a frame of the set
    // wallpaper, else its catalog preview (WallpaperStill::Choose); what was wrong with a kept frame
    // passed over is written to standard error.
    WallpaperStill::Choice StaticFrame();

    const DeviceHostSettings& settings;
    ScriptTally& tally;
    bool wallpaperSet = false;  // the phone's wallpaper is this app's live wallpaper
    bool screenOn = true;
    bool appOver = false;  // an app covers the home screen
    bool batterySaver = false;
    bool staticWallpaper = false;  // the phone shows a still frame in place of the live wallpaper
    WallpaperStill::Source staticSource = WallpaperStill::Source::None;
    // The colours the phone themes its bars and menus after: told by the wallpaper engine, or those of
    // the static frame; none with no wallpaper of ours.
    std::optional<engine::WallpaperColors> colors;
    std::array<Shown, 3> shown{};
    int reactionDepth = 0;
    EngineSupervisor supervisor;  // last: its engines end first
};

}  // namespace host
