#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/core/WallpaperFileError.h"
#include "app/core/WallpaperFilePrefs.h"

namespace app {

// The one place the app keeps data across runs: three values in the preference store, and the two
// wallpaper names shared by the catalog app, the live-wallpaper service and the preview as files in
// the persistent data folder. Static only; main thread of each process.
//
// A wallpaper file is replaced whole (temporary file in the same folder, flushed, renamed over the
// old one): the three processes read it at any moment, and a write cut short must never leave a
// stream that none of them can parse.
class StorageHelper {
public:
    static constexpr const char* PREF_WALLPAPER_CHANGED_COUNTER = "pref_wallpaper_changed_counter";
    static constexpr const char* PREF_INT_STARTUP_MEASUREMENT_DONE = "pref_int_startup_measure_done";
    static constexpr const char* PREF_LAST_AD_CLICK_TIMESTAMP = "pref_last_ad_click_timestamp";

    static constexpr const char* WALLPAPER_FILE_LIVE = "wlive.dat";
    static constexpr const char* WALLPAPER_FILE_PREVIEW = "wpreview.dat";

    // False, with error (when given) saying why, when the file cannot be written; the old file is
    // then untouched.
    [[nodiscard]] static bool SaveWallpaperLive(const std::string& name, WallpaperFileError* error = nullptr);
    [[nodiscard]] static bool SaveWallpaperPreview(const std::string& name, WallpaperFileError* error = nullptr);
    // The stored name; none when the file holds the null record (which is not the empty name) or
    // cannot be read, which error (when given) then says (error->Failed()).
    static std::optional<std::string> ReadWallpaperLive(WallpaperFileError* error = nullptr);
    static std::optional<std::string> ReadWallpaperPreview(WallpaperFileError* error = nullptr);

    [[nodiscard]] static bool SaveWallpaperPrefs(const std::string& fileName, const WallpaperFilePrefs& wpFilePrefs,
                                                 WallpaperFileError* error = nullptr);
    // A missing file logs "File not found" and gives a new record (empty name). A file that exists
    // but cannot be read or parsed gives nothing, with error (when given) naming the path, the offset
    // and the fault.
    [[nodiscard]] static std::optional<WallpaperFilePrefs> ReadWallpaperPrefs(const std::string& fileName,
                                                                              WallpaperFileError* error = nullptr);
    // The persistent data folder, "/", the file name.
    static std::string WallpaperFilePath(const std::string& fileName);

    static void IncrementWallpaperChangedCounter();
    static int32_t ReadWallpaperChangedCounter();
    static bool IsWallpaperNeverApplied();

    static void SaveIntStartupProfilingDone();
    static bool ReadIntStartupProfilingDone();

    static void SaveLastAdClickTimestamp(int64_t timestamp);
    // The stored decimal text; absent or unparsable text gives 0.
    static int64_t ReadLastAdClickTimestamp();
};

}  // namespace app
