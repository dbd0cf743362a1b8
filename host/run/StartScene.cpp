/*
 * Resolves the scene a run begins with and keeps the scene source that can populate it. Choose has
 * to succeed first: it reads the build list, turns the configured scene into a build index and
 * stores the list, wrapped with one more entry when the scene is a loose file. Load then has the
 * engine's scene manager load that index at once, unless a wallpaper run finds the scene of the
 * set wallpaper in the same source and loads that instead.
 */
#include "host/run/StartScene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/AndroidWallpaperManager.h"
#include "app/core/StorageHelper.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/NameSuggestion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/run/RunBridge.h"
#include "host/run/SceneFileSource.h"

namespace host {

using engine::Log;

StartScene::StartScene() = default;

StartScene::~StartScene() = default;

bool StartScene::Choose(const RunConfig& config) {
    auto list = std::make_unique<engine::BuildListSource>();
    if (!list->Load()) return false;  // logged by the build list
    if (list->BuildCount() == 0) {
        Log::Error("The build list " + engine::Content::Root() + "/build.json names no scene; nothing to start");
        return false;
    }
    index = 0;
    if (!config.scene.empty()) {
        index = -1;
        // A build scene by its name or by its content path ("scenes/WallpaperThemes/Planets.json", as
        // `pellar scenes` prints it).
        std::vector<std::string> names;
        for (int i = 0; i < list->BuildCount(); ++i) {
            const std::string path = list->BuildPath(i);
            if (path.empty()) continue;
            names.push_back(engine::SceneManager::SceneNameFromPath(path));
            // The first match wins. The loop still runs to the end, so that names is complete for
            // the hint in the error below.
            if (index < 0 && (names.back() == config.scene || path == config.scene)) index = i;
        }
        std::error_code fileError;
        std::string file = config.scene;
        // Files are looked at only when no build entry matched, so a file cannot hide a build
        // scene. The path as given wins over the same path under the content root.
        if (index < 0 && !std::filesystem::is_regular_file(file, fileError)) {
            const std::string inContent = engine::FileUtil::Join(engine::Content::Root(), config.scene);
            if (std::filesystem::is_regular_file(inContent, fileError)) file = inContent;
        }
        if (index < 0 && std::filesystem::is_regular_file(file, fileError)) {
            // The wrapper takes the list over, so list is null from here on. With 5 build scenes
            // the file gets index 5.
            auto withFile = std::make_unique<SceneFileSource>(std::move(list), file);
            index = withFile->FileIndex();
            source = std::move(withFile);
        } else if (index < 0) {
            Log::Error("Unknown scene \"" + config.scene +
                       "\": neither a scene name or path of the build list nor a scene file" +
                       engine::NameSuggestion::Hint(config.scene, names) + "; `pellar scenes` lists them");
            return false;
        }
    }
    if (!source) source = std::move(list);
    return true;
}

bool StartScene::Load(engine::Engine& engine, const RunConfig& config) {
    const int live = LiveWallpaperIndex(config);
    // When the wallpaper's scene does not load, control falls through to the start scene.
    if (live >= 0 && engine.Scenes().LoadSceneNow(live)) {
        // Of the start scene the wallpaper needs only the bridge the Android side's messages reach.
        engine::SceneObject::Create(RunBridge::Object)->AddComponent<app::AndroidWallpaperManager>();
        return true;
    }
    if (engine.Scenes().LoadSceneNow(index)) return true;
    Log::Error("The start scene " + source->BuildPath(index) + " cannot be loaded");
    return false;
}

int StartScene::LiveWallpaperIndex(const RunConfig& config) const {
    if (config.mode != RunModeOption::Wallpaper || !config.scene.empty()) return -1;
    // Quietly: whatever is wrong with the file, the bridge's own read on "RunMode" says it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(
            engine::FileUtil::Join(config.dataDir, app::StorageHelper::WALLPAPER_FILE_LIVE), ec))
        return -1;
    const std::optional<std::string> name = app::StorageHelper::ReadWallpaperLive();
    if (!name || name->empty()) return -1;
    // The start scene is passed over: a wallpaper of that name gives -1, and Load then takes the
    // ordinary path without adding a separate bridge object.
    for (int i = 0; i < source->BuildCount(); ++i)
        if (i != index && engine::SceneManager::SceneNameFromPath(source->BuildPath(i)) == *name) return i;
    return -1;
}

}  // namespace host
