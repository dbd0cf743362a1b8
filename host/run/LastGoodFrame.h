#pragma once
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RunMode.h"
#include "engine/render/Image.h"
#include "engine/render/WallpaperColors.h"
#include "host/run/RunPart.h"
#include "host/run/WallpaperStill.h"

namespace host {

class HostRun;

// What the live wallpaper does so that the phone never shows a broken one. It keeps its last good
// frame in the data folder (WallpaperStill::LastFrameFile): a frame of the set wallpaper's own
// scene, once that scene has run SettleFrames frames, then every KeepEverySeconds of its time, when
// the engine is hidden and when it stops; each time only when a frame was stepped since the last
// one. A read-back of a full phone frame is not free, so it is done that rarely and never per
// frame; the PNG is made and written beside the frames, and the file is replaced whole (temporary
// and rename), so a kill mid-write leaves the old one.
// Each frame kept gives the wallpaper's colours too (WallpaperColors): told to the live-wallpaper
// service hosting the engine (AndroidBridge::NotifyColorsChanged) when a scene has settled, and
// again only when they change.
// When the set wallpaper's scene cannot load (an unknown name, a damaged scene file), it shows the
// still picture (WallpaperStill::Choose) over the screen in its place and says so in the log.
// Only in the wallpaper run mode; the app and the preview keep nothing.
class LastGoodFrame : public RunPart {
public:
    static constexpr long SettleFrames = 30;
    static constexpr double KeepEverySeconds = 300.0;

    explicit LastGoodFrame(HostRun& run);
    ~LastGoodFrame() override;
    LastGoodFrame(const LastGoodFrame&) = delete;
    LastGoodFrame& operator=(const LastGoodFrame&) = delete;
    void AfterFrame(HostRun& run) override;
    void VisibilityChanged(HostRun& run, bool visible) override;
    void Finish(HostRun& run) override;

    // The still shown in place of a live scene that cannot load (Source::None while the scene shows).
    WallpaperStill::Source Still() const { return still; }
    const std::string& StillPath() const { return stillPath; }
    // The colours last told to the phone; none before the first frame kept or still shown.
    const std::optional<engine::WallpaperColors>& Colors() const { return colors; }
    // Until the frame being written (beside the frames) is in its file, and logs how that went.
    void WaitWritten();

private:
    bool LiveSceneShows() const {
        return mode == app::RunMode::WALLPAPER && !liveName.empty() && scene == liveName && !sceneBroken;
    }
    // A frame of the live scene was stepped since the last one kept, and the scene has settled.
    bool HasNewGoodFrame() const { return LiveSceneShows() && framesInScene >= SettleFrames && framesSinceKept != 0; }
    void Keep(HostRun& run, const char* when);
    void ShowStill(HostRun& run);
    // Tells the phone the picture's colours unless they match those told for this scene already.
    void ReportColors(const engine::Image& picture);

    app::RunMode mode = app::RunMode::UNKNOWN;
    std::string scene;     // the active scene's name when last seen
    std::string liveName;  // the set wallpaper, read when the run mode or the active scene changes
    bool sceneBroken = false;  // the active scene's file failed to load: what shows is not the wallpaper
    long framesInScene = 0;
    long framesSinceKept = -1;  // -1: none kept of this scene yet
    double keptAt = 0;          // unscaled engine time
    std::size_t failedLoadsSeen = 0;
    bool stillTried = false;
    WallpaperStill::Source still = WallpaperStill::Source::None;
    std::string stillPath;
    std::optional<engine::WallpaperColors> colors;
    bool colorsOfScene = false;  // colors were told since the active scene changed
    struct Written {
        bool failed = false;
        std::string message;  // logged on the main thread
    };
    engine::Image frame;         // reused by every read-back
    engine::Image writingFrame;  // the one being written; swapped with frame, so neither is copied
    std::future<Written> writing;
};

}  // namespace host
