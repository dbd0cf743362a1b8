/*
 * Picks a picture to show from two files, the kept last frame first and the catalog preview
 * second. Choose takes the first that passes its checks and collects in the problem text why a
 * file that exists was passed over. A missing file is not a problem, so the result can be None
 * with an empty text.
 */
#include "host/run/WallpaperStill.h"

#include <optional>

#include "engine/core/FileUtil.h"

namespace host {

namespace {
bool Decode(const std::string& bytes, engine::Image& image, std::string& error) {
    return image.LoadPngFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
}
}  // namespace

std::string WallpaperStill::LastFramePath(const std::string& dataDir) { return engine::FileUtil::Join(dataDir, LastFrameFile); }

const char* WallpaperStill::SourceName(Source source) {
    switch (source) {
        case Source::LastFrame: return "last";
        case Source::Preview: return "preview";
        case Source::None: break;
    }
    return "none";
}

WallpaperStill::Choice WallpaperStill::Choose(const std::string& dataDir, const std::string& contentDir, const std::string& name) {
    Choice choice;
    const std::string kept = LastFramePath(dataDir);
    if (engine::FileUtil::Exists(kept)) {
        std::string error;
        const std::optional<std::string> bytes = engine::FileUtil::Read(kept, &error);
        const std::optional<std::string> scene = bytes ? engine::Image::PngText(*bytes, SceneKey) : std::nullopt;
        if (!bytes) {
            choice.problem = "the last good frame " + kept + " cannot be read (" + error + ")";
        } else if (!Decode(*bytes, choice.image, error)) {
            // An empty optional differs from every string, so once a name is given, a frame
            // without a scene text is turned down too.
            choice.problem = "the last good frame " + kept + " is damaged (" + error + ")";
        } else if (!name.empty() && scene != name) {
            choice.problem = "the last good frame " + kept + " is of " + (scene ? "\"" + *scene + "\"" : std::string("no named scene")) +
                             ", not of the set wallpaper \"" + name + "\"";
        } else {
            choice.source = Source::LastFrame;
            choice.path = kept;
            return choice;
        }
    }
    // Without a name or a content folder no preview path can be built; a problem noted above still
    // goes back to the caller.
    if (name.empty() || contentDir.empty()) return choice;
    const std::string preview = engine::FileUtil::Join(contentDir, "catalog/previews/" + name + ".png");
    std::string error;
    const std::optional<std::string> bytes = engine::FileUtil::Exists(preview) ? engine::FileUtil::Read(preview, &error) : std::nullopt;
    if (bytes && Decode(*bytes, choice.image, error)) {
        choice.source = Source::Preview;
        choice.path = preview;
    } else {
        // Drops pixels that a kept frame of another scene may have left here, as no picture is
        // chosen on this path.
        choice.image = engine::Image();
        if (engine::FileUtil::Exists(preview))
            choice.problem += (choice.problem.empty() ? "" : "; ") + std::string("the catalog preview ") + preview +
                              " cannot be read (" + error + ")";
    }
    return choice;
}

}  // namespace host
