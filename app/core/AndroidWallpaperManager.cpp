/*
 * Carries messages between the Android side and the app, with two stored names as the link.
 * SelectWallpaper writes the chosen scene name to the preview file and asks the activity to apply
 * it; RunMode loads the scene named in the preview or the live file, according to the mode. When a
 * change is reported, AndroidWallpaperChanged copies the preview name to the live file and only
 * then counts, logs and raises the event. Start must have fetched the Android handles before
 * StartWallpaper or ClearWallpaper can use them.
 */
#include "app/core/AndroidWallpaperManager.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/core/AppLauncher.h"
#include "app/core/Globals.h"
#include "app/runtime/LauncherOffset.h"
#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileError.h"
#include "app/services/FbHelper.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/storereview/StoreReview.h"
#include "platform/events/StringEvent.h"

namespace app {

PELLAR_COMPONENT(AndroidWallpaperManager) {
    t.Field("appLauncher", &AndroidWallpaperManager::appLauncher);
    t.Field("WallpaperChangedEvent", &AndroidWallpaperManager::WallpaperChangedEvent);
    t.Operation("RunMode", &AndroidWallpaperManager::RunMode);
    t.Operation("AndroidWallpaperChanged", &AndroidWallpaperManager::AndroidWallpaperChanged);
    t.Operation("SelectWallpaper", &AndroidWallpaperManager::SelectWallpaper);
    t.Operation("StartWallpaper", &AndroidWallpaperManager::StartWallpaper);
    t.Operation("ClearWallpaper", &AndroidWallpaperManager::ClearWallpaper);
    t.Operation("WallpaperOffsets", &AndroidWallpaperManager::WallpaperOffsets);
}

void AndroidWallpaperManager::WallpaperOffsets(const std::string& x) {
    char* end = nullptr;
    const float offset = std::strtof(x.c_str(), &end);
    // Each test catches what the others let through. For "0.25x" strtof returns 0.25 but stops at
    // the x; an empty text leaves end on the terminator and yields 0, which would pass as a valid
    // offset; and the negated range test also turns away NaN, for which both comparisons are
    // false.
    if (x.empty() || *end != '\0' || !(offset >= 0.0f && offset <= 1.0f)) {
        engine::Log::Warning("WallpaperOffsets: expected a page offset from 0 to 1, got \"" + x + "\"; the offset stays " +
                             fmt::format("{}", LauncherOffset::Get()));
        return;
    }
    LauncherOffset::Set(offset);
}

void AndroidWallpaperManager::Awake() {
    if (auto* scenes = engine::SceneManager::Current()) scenes->DontDestroyOnLoad(GetSceneObject());
}

void AndroidWallpaperManager::Start() {
    // On other platforms both handles keep their default state.
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) return;
    platform::AndroidBridge& bridge = platform::AndroidBridge::Instance();
    activityContext = bridge.CurrentActivity();
    helperClass = bridge.FindClass(WALLPAPER_SERVICE_HELPER_CLASS);
}

void AndroidWallpaperManager::RunMode(const std::string& mode) {
    // Comes before the mode is examined, so an unknown mode or a failed read is still handed to
    // Globals.
    Globals::SetRunMode(mode);
    if (mode == RUN_MODE_WALLPAPER || mode == RUN_MODE_PREVIEW) {
        WallpaperFileError error;
        const std::optional<std::string> name =
            mode == RUN_MODE_WALLPAPER ? StorageHelper::ReadWallpaperLive(&error) : StorageHelper::ReadWallpaperPreview(&error);
        // Failure is read from error, not from an empty optional, which can also stand for a
        // stored null name.
        if (error.Failed()) {
            // The scene on screen stays: a file that cannot be read names no other one.
            engine::Log::Error("RunMode " + mode + " failed: " + error.Message(), GetSceneObject());
            return;
        }
        SwitchSceneIfNotActive(name.value_or(std::string()));
    } else if (mode == RUN_MODE_APPLICATION) {
        StartLaunch();
    }
}

void AndroidWallpaperManager::StartLaunch() {
    AppLauncher* launcher = appLauncher.Get();
    if (!launcher) {
        engine::Log::Warning("AndroidWallpaperManager: no launcher is set (appLauncher); Launch is not started", GetSceneObject());
        return;
    }
    launcher->StartRoutine(launcher->Launch());
}

void AndroidWallpaperManager::AndroidWallpaperChanged(const std::string&) {
    // A preview stored as the null record stays null in the live file, and the events carry no name.
    WallpaperFileError error;
    std::optional<std::string> name = StorageHelper::ReadWallpaperPreview(&error);
    // The || stops at a failed read, so the live file is not written then; in both cases error
    // holds the cause for the log.
    if (error.Failed() || !StorageHelper::SaveWallpaperPrefs(StorageHelper::WALLPAPER_FILE_LIVE, WallpaperFilePrefs{name}, &error)) {
        // Nothing is counted or reported for a change whose name could not be carried over.
        engine::Log::Error("AndroidWallpaperChanged failed: " + error.Message(), GetSceneObject());
        return;
    }
    StorageHelper::IncrementWallpaperChangedCounter();
    if (Globals::IsFirebaseInitialized()) {
        platform::AnalyticsClient& analytics = platform::AnalyticsClient::Instance();
        if (name) analytics.LogEvent("wallpaper_changed", "name", *name);
        else analytics.LogEvent("wallpaper_changed");
    }
    FbHelper::LogWallpaperChangeEvent(name);
    // The navigator's listener asks whether a review may be requested, so it must run before one is.
    if (WallpaperChangedEvent) WallpaperChangedEvent->Raise(name.value_or(std::string()));
    platform::StoreReview& review = platform::StoreReview::Instance();
    if (review.CanRequestReview()) review.RequestReview();
}

void AndroidWallpaperManager::SelectWallpaper(const std::string& name) {
    // Storing comes first because RunMode finds the preview's scene by reading this file.
    if (WallpaperFileError error; !StorageHelper::SaveWallpaperPreview(name, &error)) {
        // End the apply here, since the preview would otherwise show whatever name was stored before.
        engine::Log::Error(std::string("SelectWallpaper ") + name + " failed: " + error.Message(), GetSceneObject());
        return;
    }
    if (engine::Application::IsEditor()) {
        // A development run has no Android side: show the wallpaper right here.
        if (auto* scenes = engine::SceneManager::Current()) scenes->LoadScene(name);
        return;
    }
    StartWallpaper();
}

// Passes no name: the choice already lies in the preview file, so calling this alone asks for
// whatever name was stored last.
void AndroidWallpaperManager::StartWallpaper() {
    FbHelper::LogActionEvent("wallpaper_preview");
    platform::AndroidBridge::Instance().CallActivity(activityContext, JAVA_METHOD_APPLY_WALLPAPER);
}

void AndroidWallpaperManager::ClearWallpaper() {
    // The context goes along as an argument because the target is a static method with no activity
    // of its own.
    platform::AndroidBridge::Instance().CallStatic(helperClass, JAVA_METHOD_CLEAR_WALLPAPER, activityContext);
}

void AndroidWallpaperManager::SwitchSceneIfNotActive(const std::string& sceneName) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return;
    engine::Scene* active = scenes->GetActiveScene();
    // Skips a needless reload, so a repeated RunMode with the same name leaves the running scene
    // as it is.
    if (active && active->Name() == sceneName) return;
    scenes->LoadScene(sceneName);
}

}  // namespace app
