/*
 * Reads one stored file into a state plus a name or an error, so that a check can tell a missing
 * file, a damaged one and one without a name apart.
 */
#include "host/scenario/StoredWallpaper.h"

#include "app/core/WallpaperFileFormat.h"
#include "engine/core/FileUtil.h"

namespace host {

StoredWallpaper StoredWallpaper::Read(const std::string& dataDir, const std::string& fileName) {
    StoredWallpaper out;
    std::string path = dataDir + "/" + fileName;
    // The default state is already NoFile, so the untouched result is the answer.
    if (!engine::FileUtil::Exists(path)) return out;
    auto bytes = engine::FileUtil::Read(path);
    if (!bytes) {
        out.state = State::Unreadable;
        out.error = path + " exists but cannot be read";
        return out;
    }
    app::WallpaperFileError error;
    const std::optional<app::WallpaperFilePrefs> prefs = app::WallpaperFileFormat::Decode(*bytes, path, &error);
    if (!prefs) {
        out.state = State::Unreadable;
        out.error = error.Message();
        return out;
    }
    // A null name also leaves the text empty; only the state tells it from a stored empty name.
    out.state = prefs->name ? State::Name : State::NullName;
    out.name = prefs->name.value_or(std::string());
    return out;
}

std::string StoredWallpaper::Describe() const {
    switch (state) {
        case State::Name: return "\"" + name + "\"";
        case State::NoFile: return "no file";
        case State::NullName: return "a null name";
        case State::Unreadable: return "an unreadable file (" + error + ")";
    }
    return "?";
}

}  // namespace host
