/*
 * Stores small values in the preference store and wallpaper names in files, and reads both back
 * with a defined result for absent data. The wallpaper calls funnel into SaveWallpaperPrefs and
 * ReadWallpaperPrefs, which pair the file access with WallpaperFileFormat and turn failures into a
 * WallpaperFileError. Each preference write is followed by Save.
 */
#include "app/core/StorageHelper.h"

#include <charconv>
#include <limits>

#include "app/core/WallpaperFileFormat.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf8.h"

namespace app {

using engine::PlayerPrefs;

namespace {

// Decimal integer with optional sign and surrounding blanks; anything else is no number.
bool ParseInt64(const std::string& text, int64_t& out) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    // Empty or all-blank text ends here, before the positions are used to form pointers.
    if (b == std::string::npos) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over: " +42 "
    // gives 42, and a lone "+" fails the next test.
    if (*first == '+') ++first;
    if (first == last) return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Requiring ptr == last refuses "12x", although out then already holds 12. Overflow is
    // reported through ec. Callers must therefore ignore out when the result is false.
    return ec == std::errc() && ptr == last;
}

}  // namespace

std::string StorageHelper::WallpaperFilePath(const std::string& fileName) {
    return engine::Application::PersistentDataPath() + "/" + fileName;
}

// The record built here always carries a name, so this path never writes the null record.
bool StorageHelper::SaveWallpaperLive(const std::string& name, WallpaperFileError* error) {
    return SaveWallpaperPrefs(WALLPAPER_FILE_LIVE, WallpaperFilePrefs{name}, error);
}

bool StorageHelper::SaveWallpaperPreview(const std::string& name, WallpaperFileError* error) {
    return SaveWallpaperPrefs(WALLPAPER_FILE_PREVIEW, WallpaperFilePrefs{name}, error);
}

std::optional<std::string> StorageHelper::ReadWallpaperLive(WallpaperFileError* error) {
    std::optional<WallpaperFilePrefs> prefs = ReadWallpaperPrefs(WALLPAPER_FILE_LIVE, error);
    // Two different cases become an empty result here: no record because the read failed, and a
    // record whose name is null. Only error tells them apart.
    return prefs ? prefs->name : std::nullopt;
}

std::optional<std::string> StorageHelper::ReadWallpaperPreview(WallpaperFileError* error) {
    std::optional<WallpaperFilePrefs> prefs = ReadWallpaperPrefs(WALLPAPER_FILE_PREVIEW, error);
    return prefs ? prefs->name : std::nullopt;
}

bool StorageHelper::SaveWallpaperPrefs(const std::string& fileName, const WallpaperFilePrefs& wpFilePrefs,
                                       WallpaperFileError* error) {
    std::string path = WallpaperFilePath(fileName);
    // The reader refuses a name that is not UTF-8: such a file would fail every later read.
    if (wpFilePrefs.name && !engine::Utf8::IsValid(*wpFilePrefs.name)) {
        if (error)
            *error = WallpaperFileError(path, -1, "is not written: the wallpaper name \"" +
                                                      engine::Utf8::Excerpt(*wpFilePrefs.name) + "\" is not UTF-8");
        return false;
    }
    std::string why;
    // The stream is complete in memory before the file is touched.
    if (!engine::FileUtil::WriteAtomic(path, WallpaperFileFormat::Encode(wpFilePrefs), &why)) {
        if (error) *error = WallpaperFileError(path, -1, "cannot be written (" + why + ")");
        return false;
    }
    return true;
}

std::optional<WallpaperFilePrefs> StorageHelper::ReadWallpaperPrefs(const std::string& fileName, WallpaperFileError* error) {
    std::string path = WallpaperFilePath(fileName);
    // Clears temporary files left by writes that were cut short before their rename.
    engine::FileUtil::RemoveStaleTemporaries(path);
    if (!engine::FileUtil::Exists(path)) {
        engine::Log::Error("File not found");
        // A missing file is not a failure, so error is left untouched.
        return WallpaperFilePrefs{};
    }
    std::string why;
    auto bytes = engine::FileUtil::Read(path, &why);
    if (!bytes) {
        if (error) *error = WallpaperFileError(path, -1, why);
        return std::nullopt;
    }
    // Decode fills in error itself, with the offset of the fault.
    return WallpaperFileFormat::Decode(*bytes, path, error);
}

void StorageHelper::IncrementWallpaperChangedCounter() {
    int32_t counter = ReadWallpaperChangedCounter();
    // The counter only grows; at the top of the range it stays there rather than wrapping negative.
    if (counter < std::numeric_limits<int32_t>::max()) ++counter;
    PlayerPrefs::SetInt(PREF_WALLPAPER_CHANGED_COUNTER, counter);
    PlayerPrefs::Save();
}

int32_t StorageHelper::ReadWallpaperChangedCounter() { return PlayerPrefs::GetInt(PREF_WALLPAPER_CHANGED_COUNTER, 0); }

// Relies on the counter never wrapping: once it has been raised it cannot come back to 0.
bool StorageHelper::IsWallpaperNeverApplied() { return ReadWallpaperChangedCounter() == 0; }

void StorageHelper::SaveIntStartupProfilingDone() {
    PlayerPrefs::SetInt(PREF_INT_STARTUP_MEASUREMENT_DONE, 1);
    PlayerPrefs::Save();
}

bool StorageHelper::ReadIntStartupProfilingDone() { return PlayerPrefs::GetInt(PREF_INT_STARTUP_MEASUREMENT_DONE, 0) == 1; }

// Kept as decimal text so that 64-bit values past 2147483647 survive exactly.
void StorageHelper::SaveLastAdClickTimestamp(int64_t timestamp) {
    PlayerPrefs::SetString(PREF_LAST_AD_CLICK_TIMESTAMP, std::to_string(timestamp));
    PlayerPrefs::Save();
}

int64_t StorageHelper::ReadLastAdClickTimestamp() {
    int64_t value = 0;
    // Returns 0 explicitly because a failed parse may have left a partial number in value.
    if (!ParseInt64(PlayerPrefs::GetString(PREF_LAST_AD_CLICK_TIMESTAMP, "0"), value)) return 0;
    return value;
}

}  // namespace app
