/*
 * Carries text messages from the host to the app's bridge object in the run's engine. Send looks
 * the engine up on each call and reports whether the message was taken; SendRunMode turns the
 * configured mode into one such message, after checking that the file the wallpaper and preview
 * modes need is on disk.
 */
#include "host/run/RunBridge.h"

#include <filesystem>
#include <system_error>

#include "app/core/StorageHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "host/run/FramePacer.h"
#include "host/run/RunObjects.h"

namespace host {

using engine::Log;

bool RunBridge::Send(const std::string& operation, const std::string& text) {
    engine::Engine* engine = objects.EngineIfAny();
    if (!engine) return false;
    pacer.Wake();
    return engine->SendMessage(Object, operation, text);
}

void RunBridge::SendRunMode(const RunConfig& config) {
    if (config.mode == RunModeOption::None) return;
    if (config.mode == RunModeOption::Wallpaper || config.mode == RunModeOption::Preview) {
        // The app only says "File not found": name the file and the way out before it does.
        const bool live = config.mode == RunModeOption::Wallpaper;
        const std::string file = engine::FileUtil::Join(
            config.dataDir, live ? app::StorageHelper::WALLPAPER_FILE_LIVE : app::StorageHelper::WALLPAPER_FILE_PREVIEW);
        std::error_code ec;
        // With ec, exists returns false instead of throwing, so a path that cannot be examined
        // counts as missing. The error does not hold the message back: RunMode is still sent
        // below.
        if (!std::filesystem::exists(file, ec))
            Log::Error(std::string("No ") + (live ? "applied" : "selected") + " wallpaper in the data folder: " + file +
                       " does not exist. Apply a wallpaper first (in the app: `pellar run --mode application --window "
                       "--data " + config.dataDir + "`; or a scenario: `android SelectWallpaper NAME`, then `android "
                       "AndroidWallpaperChanged`), or show a scene directly with `--mode none --scene NAME`");
    }
    Send("RunMode", RunConfig::ModeName(config.mode));
}

}  // namespace host
