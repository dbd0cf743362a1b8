#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/android/AndroidBridge.h"

namespace platform {
class StringEvent;
}

namespace app {

class AppLauncher;

// The bridge between the Android side and the app. It sits on the start scene's object
// "AndroidWallpaperManager", which the Android side addresses with its messages ("RunMode",
// "AndroidWallpaperChanged"), and survives scene changes so that it keeps working once a wallpaper
// scene has replaced the start scene. In the other direction it asks the Android side to apply or
// clear the wallpaper. Main thread only.
class AndroidWallpaperManager : public engine::Behaviour {
public:
    static constexpr const char* RUN_MODE_APPLICATION = "application";
    static constexpr const char* RUN_MODE_WALLPAPER = "wallpaper";
    static constexpr const char* RUN_MODE_PREVIEW = "preview";
    static constexpr const char* JAVA_METHOD_APPLY_WALLPAPER = "applyWallpaper";
    static constexpr const char* JAVA_METHOD_CLEAR_WALLPAPER = "clearWallpaper";
    // The Android side's helper class that owns the static "clearWallpaper".
    static constexpr const char* WALLPAPER_SERVICE_HELPER_CLASS = "com.pellar.live.WallpaperServiceHelper";

    void Awake() override;
    void Start() override;

    // Messages of the Android side.
    void RunMode(const std::string& mode);
    void AndroidWallpaperChanged(const std::string& ignored);

    // The navigator hands over the scene name of the wallpaper to apply.
    void SelectWallpaper(const std::string& name);
    void StartWallpaper();
    void ClearWallpaper();
    // "WallpaperOffsets" with the launcher's horizontal page offset as text ("0.25"), 0 to 1.
    void WallpaperOffsets(const std::string& x);
    void SwitchSceneIfNotActive(const std::string& sceneName);

    // The application launcher, set in the scene; the application run mode starts its Launch.
    engine::Ref<AppLauncher> appLauncher;
    // Raised with the applied name at the end of the wallpaper-changed flow; may be absent.
    std::shared_ptr<platform::StringEvent> WallpaperChangedEvent;

    const platform::AndroidHandle& ActivityContext() const { return activityContext; }
    const platform::AndroidHandle& HelperClass() const { return helperClass; }

private:
    void StartLaunch();

    platform::AndroidHandle activityContext;
    platform::AndroidHandle helperClass;
};

}  // namespace app
