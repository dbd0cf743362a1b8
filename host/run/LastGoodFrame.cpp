#include "host/run/LastGoodFrame.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "app/core/Globals.h"
#include "app/core/StorageHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WallpaperColors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"
#include "host/scenario/StoredWallpaper.h"
#include "platform/android/AndroidBridge.h"

namespace host {

using engine::Log;

namespace {
// Drawn over every canvas of the scene beneath it.
constexpr int STILL_SORTING_ORDER = 30000;

// A frame of one colour is a clear with nothing drawn on it yet: no picture of the wallpaper.
bool OneColour(const engine::Image& image) {
    const std::uint8_t* p = image.Data();
    const std::size_t n = image.ByteSize();
    for (std::size_t i = 4; i < n; i += 4)
        if (std::memcmp(p, p + i, 4) != 0) return false;
    return true;
}

[[maybe_unused]] const bool registered = HostRun::RegisterExtension(
    {"the last good frame", [](HostRun& run) -> std::unique_ptr<RunPart> { return std::make_unique<LastGoodFrame>(run); }});
}  // namespace

LastGoodFrame::LastGoodFrame(HostRun&) {}

void LastGoodFrame::AfterFrame(HostRun& run) {
    // A frame written beside the frames says how it went once it is done.
    if (writing.valid() && writing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) WaitWritten();
    engine::SceneManager& scenes = run.GetEngine().Scenes();
    static const std::string none;
    const engine::Scene* active = scenes.GetActiveScene();
    const app::RunMode now = app::Globals::GetRunMode();
    const std::string& activeName = active ? active->Name() : none;
    if (now != mode || activeName != scene) {
        mode = now;
        scene = activeName;
        framesInScene = 0;
        framesSinceKept = -1;
        sceneBroken = false;
        colorsOfScene = false;
        liveName.clear();
        if (mode == app::RunMode::WALLPAPER) {
            const StoredWallpaper stored = StoredWallpaper::Read(run.DataDir(), app::StorageHelper::WALLPAPER_FILE_LIVE);
            if (stored.state == StoredWallpaper::State::Name) liveName = stored.name;
        }
        // The still lived in the scene that was replaced; a live scene that now loads is tried anew.
        if (LiveSceneShows() || mode != app::RunMode::WALLPAPER) {
            still = WallpaperStill::Source::None;
            stillPath.clear();
            stillTried = false;
        }
    }
    const std::vector<std::string>& failed = scenes.FailedLoads();
    const bool failedNow = failed.size() > failedLoadsSeen;
    // A scene file that did not load whole still becomes the active scene, with what it had.
    for (std::size_t i = failedLoadsSeen; i < failed.size() && active; ++i)
        if (failed[i] == active->Path()) sceneBroken = true;
    failedLoadsSeen = failed.size();
    if (mode != app::RunMode::WALLPAPER) return;
    ++framesInScene;
    if (framesSinceKept >= 0) ++framesSinceKept;
    if (!LiveSceneShows()) {
        if (failedNow && !stillTried) ShowStill(run);
        return;
    }
    if (framesInScene == SettleFrames ||
        (framesInScene > SettleFrames && engine::Time::UnscaledTime() - keptAt >= KeepEverySeconds))
        Keep(run, framesInScene == SettleFrames ? "settled" : "on its cadence");
}

void LastGoodFrame::VisibilityChanged(HostRun& run, bool visible) {
    if (!visible && HasNewGoodFrame()) Keep(run, "hidden");
}

void LastGoodFrame::Finish(HostRun& run) {
    if (HasNewGoodFrame()) Keep(run, "stopped");
    WaitWritten();
}

LastGoodFrame::~LastGoodFrame() {
    if (writing.valid()) writing.wait();
}

void LastGoodFrame::Keep(HostRun& run, const char* when) {
    keptAt = engine::Time::UnscaledTime();
    WaitWritten();
    std::string error;
    if (!run.Renderer().ReadCurrentFrame(run, frame, error)) {
        Log::Warning("The last good frame of " + scene + " is not kept: " + error);
        return;
    }
    // A real frame differs within its first pixels, so this look is cheap but for a bare clear.
    if (OneColour(frame)) {
        Log::Warning("The last good frame of " + scene + " is not kept: the frame is of one colour (nothing drawn)");
        return;
    }
    framesSinceKept = 0;
    ReportColors(frame);
    // The read-back is the frame's; the PNG and the file are made beside the frames, from the other
    // picture, so the frame it was taken on is not held up.
    std::swap(frame, writingFrame);
    const std::string path = WallpaperStill::LastFramePath(run.DataDir());
    const std::string what = "The last good frame of " + scene;
    const std::string done = " (" + std::string(when) + ", frame " + std::to_string(engine::Time::FrameCount()) + ") in " + path;
    writing = std::async(std::launch::async, [this, path, what, done, name = scene]() -> Written {
        std::string png, why;
        // Not flushed to disk: a frame can be made again, and the rename alone keeps a killed
        // writer's file whole.
        if (!writingFrame.EncodePng(png, why, {{WallpaperStill::SceneKey, name}}) ||
            !engine::FileUtil::WriteAtomic(path, png, &why, false))
            return {true, what + " is not kept in " + path + ": " + why};
        return {false, "Kept the last good frame of " + name + done};
    });
}

void LastGoodFrame::WaitWritten() {
    if (!writing.valid()) return;
    const Written written = writing.get();
    if (written.failed) Log::Warning(written.message);
    else Log::Info(written.message);
    // Nothing is kept of the frame: the next chance (hidden, stopped) tries again.
    if (written.failed) framesSinceKept = -1;
}

void LastGoodFrame::ReportColors(const engine::Image& picture) {
    std::optional<engine::WallpaperColors> now = engine::WallpaperColors::FromImage(picture);
    if (!now || (colorsOfScene && colors && now->Matches(*colors))) return;
    colors = std::move(now);
    colorsOfScene = true;
    platform::AndroidBridge::Instance().NotifyColorsChanged(colors->Texts());
}

void LastGoodFrame::ShowStill(HostRun& run) {
    stillTried = true;
    WaitWritten();
    const std::string wallpaper = liveName.empty() ? std::string("(no name)") : "\"" + liveName + "\"";
    WallpaperStill::Choice choice = WallpaperStill::Choose(run.DataDir(), run.ContentDir(), liveName);
    if (!choice.problem.empty()) Log::Warning("The live wallpaper " + wallpaper + ": " + choice.problem);
    if (choice.source == WallpaperStill::Source::None) {
        Log::Error("The live wallpaper " + wallpaper +
                   " cannot load, and there is no still of it to show (no last good frame of it, no catalog preview)");
        return;
    }
    still = choice.source;
    stillPath = choice.path;
    Log::Warning("The live wallpaper " + wallpaper + " cannot load; showing " +
                 (still == WallpaperStill::Source::LastFrame ? "its last good frame " : "its catalog preview ") + stillPath);

    // Over the whole screen, cropped to keep the picture's shape (as the phone fills a wallpaper).
    engine::SceneObject* root = engine::SceneObject::Create("WallpaperStill");
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(STILL_SORTING_ORDER);
    engine::SceneObject* picture = engine::SceneObject::Create("Picture", root);
    auto* rect = picture->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    const float screenAspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
    const float imageAspect = static_cast<float>(choice.image.Width()) / static_cast<float>(std::max(1, choice.image.Height()));
    // The phone themes itself after what it shows.
    ReportColors(choice.image);
    auto texture = std::make_shared<engine::Texture2D>(std::move(choice.image));
    texture->SetUseMipmaps(false);
    auto* raw = picture->AddComponent<engine::ui::RawImage>();
    raw->SetTexture(std::move(texture));
    if (imageAspect > screenAspect) {
        const float f = screenAspect / imageAspect;
        raw->SetUvRect({(1.0f - f) / 2.0f, 0.0f, f, 1.0f});
    } else {
        const float f = imageAspect / screenAspect;
        raw->SetUvRect({0.0f, (1.0f - f) / 2.0f, 1.0f, f});
    }
}

}  // namespace host
