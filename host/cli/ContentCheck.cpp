#include "host/cli/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/catalog/WallpaperCategory.h"
#include "app/catalog/WallpaperItem.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/core/Utils.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/assets/DataAssetType.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/NameSuggestion.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/video/VideoClip.h"
#include "platform/DesktopPlatformServices.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Checker {
public:
    explicit Checker(ContentCheck::Result& out) : result(out) {}

    // A file named by several others is reported once, however often it is asked for.
    void Fault(const std::string& line) {
        // The set decides whether the line is new, while the vector keeps the order in which
        // faults were found. Only identical text counts as a repeat.
        if (seen.insert(line).second) result.faults.push_back(line);
    }

    // Every warning and error the engine logs while the content loads is a fault of the content.
    void TakeLog() {
        for (const engine::LogLine& line : log.Lines())
            if (line.level != engine::LogLevel::Info) Fault(line.text);
        // Without this the same lines would be gone through again after every later file, and the
        // checks for an empty log in CheckFile would no longer speak about the current file.
        log.Clear();
    }

    void CheckBuildScenes(engine::Engine& engine, engine::BuildListSource& list) {
        for (int i = 0; i < list.BuildCount(); ++i) {
            const std::string path = list.BuildPath(i);
            if (path.empty()) continue;  // the build list's own fault, already logged
            // Noted before the load, so a build scene that fails here is not tried a second time
            // when CheckFile meets its file.
            checkedScenes.insert(path);
            ++result.scenes;
            // Loaded as a run loads it, its objects awoken, then gone again.
            if (!engine.Scenes().LoadSceneNow(i)) Fault(path + ": the scene cannot be loaded");
            TakeLog();
        }
        // Taking scenes down can log too, so the log is taken once more afterwards; otherwise
        // those lines would be mixed up with the first file of the next pass.
        engine.Scenes().UnloadEverything();
        TakeLog();
    }

    void CheckFile(engine::Engine& engine, const fs::path& root, const fs::path& file) {
        const std::string contentPath = fs::relative(file, root).generic_string();
        const std::string kind = engine::Content::Kind(contentPath);
        engine::AssetDatabase& assets = engine::AssetDatabase::Instance();
        std::string error;
        auto load = [&](std::type_index type) {
            ++result.files;
            if (!assets.Load(contentPath, type, &error) && log.Lines().empty())
                Fault(contentPath + ": " + (error.empty() ? std::string("cannot be loaded") : error));
        };
        if (kind == ".png") return load(typeid(engine::Texture2D));
        if (kind == ".obj") return load(typeid(engine::Mesh));
        if (kind == ".mp4") return load(typeid(engine::VideoClip));
        if (contentPath == "quality.json") {
            // Every run reads it; a fault in it is one of the content.
            ++result.files;
            engine::QualitySettings quality;
            if (!quality.LoadFile(file.string(), error))
                Fault(contentPath + error.substr(std::min(error.size(), file.string().size())));
            return;
        }
        if (kind != ".json" || contentPath == "build.json") return;

        ++result.files;
        engine::LoadReport report(contentPath);
        std::optional<json> doc = engine::JsonFile::Read(file.string(), report);
        if (!doc) return;
        if (!doc->is_object()) {
            report.FileError("not a content file: the top level is not a JSON object");
            return;
        }
        if (doc->contains("objects")) {
            if (checkedScenes.count(contentPath)) return;
            ++result.scenes;
            engine::Scene* scene = engine.Scenes().CreateScene("check");
            engine::SceneLoader::Populate(*doc, report, *scene);
            engine.Scenes().UnloadEverything();
            return;
        }
        if (doc->contains("shader")) return CheckMaterial(contentPath);
        if (doc->contains("type")) {
            const std::string typeName = (*doc)["type"].is_string() ? (*doc)["type"].get<std::string>() : "";
            const engine::AssetLoader* loader = engine::AssetLoaderRegistry::Instance().FindByTypeName(typeName, ".json");
            if (!loader) {
                std::vector<std::string> names;
                for (const engine::DataAssetType* t : engine::DataAssetType::All()) names.push_back(t->name);
                report.Error("type", "unknown data asset type \"" + typeName + "\"" + engine::NameSuggestion::Hint(typeName, names));
                return;
            }
            if (!assets.Load(contentPath, loader->type, &error) && log.Lines().empty())
                Fault(contentPath + ": " + error);
            return;
        }
        // Before templates: state machines and clips may carry a "name" too.
        if (doc->contains("layers") || doc->contains("states"))
            return void(assets.Load(contentPath, typeid(engine::AnimatorController), &error));
        if (doc->contains("curves")) return void(assets.Load(contentPath, typeid(engine::AnimationClip), &error));
        if (doc->contains("primitive")) return void(assets.Load(contentPath, typeid(engine::Mesh), &error));
        if (doc->contains("width") || doc->contains("height"))
            return void(assets.Load(contentPath, typeid(engine::RenderTexture), &error));
        if (doc->contains("family")) return void(assets.Load(contentPath, typeid(engine::ui::Font), &error));
        if (doc->contains("texture")) return void(assets.Load(contentPath, typeid(engine::ui::Sprite), &error));
        if (doc->contains("name") || doc->contains("components") || doc->contains("children"))
            return void(assets.Load(contentPath, typeid(engine::SceneObject), &error));
        // Another kind of file (a stand-in's settings, a newer asset kind): it is checked where it is named.
        --result.files;
    }

    // The loader reports a property the shader does not declare, like every other fault of the file.
    void CheckMaterial(const std::string& contentPath) {
        std::string error;
        // A failure the loader did not log is still a fault of the file.
        if (!engine::AssetDatabase::Instance().Load<engine::Material>(contentPath, &error) && log.Lines().empty())
            Fault(contentPath + ": " + error);
    }

    // What the screens and the stored names rely on; only looked at once the files loaded.
    void CheckCatalog(const fs::path& root, engine::Engine& engine) {
        engine::AssetDatabase& assets = engine::AssetDatabase::Instance();
        // Maps each scene name to the first catalog file that uses it.
        std::map<std::string, std::string> nameToPath;
        const fs::path catalog = root / "catalog";
        if (!fs::is_directory(catalog)) return;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(catalog))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no fixed order. Sorting makes the output repeatable, and of two
        // files sharing a name it is always the later path that gets the fault.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string contentPath = fs::relative(file, root).generic_string();
            // The type of a catalog file is found by trying: wallpaper first, then list, then
            // category. A file that is none of them is passed over here.
            if (auto item = assets.Load<app::WallpaperItem>(contentPath)) {
                const std::string& scenePath = item->scene.ScenePath();
                const size_t slash = scenePath.rfind('/');
                const size_t dot = scenePath.rfind('.');
                if (scenePath.empty()) {
                    Fault(contentPath + ": fields.scene: the wallpaper names no scene");
                    continue;
                }
                // For "scenes/Rain.json" the slash is at 6 and the dot at 11, which passes. In
                // "scenes.v2/Rain" the dot at 6 comes before the slash at 9, so it belongs to the
                // folder and the path is refused.
                if (slash == std::string::npos || dot == std::string::npos || dot < slash) {
                    Fault(contentPath + ": fields.scene.scenePath: \"" + scenePath +
                          "\" yields no scene name (it needs a \"/\" and a \".\" after it)");
                    continue;
                }
                const std::string name = item->SceneName();
                // emplace leaves an existing entry alone, so a third file with the same name is
                // also reported against the first.
                auto [it, fresh] = nameToPath.emplace(name, contentPath);
                if (!fresh)
                    Fault(contentPath + ": fields.scene.scenePath: the scene name \"" + name + "\" is also the name of " +
                          it->second + "; stored names would not tell them apart");
                // Two lookups have to agree: the path must be in the build, and the bare name must
                // lead to the same index. If the path has index 5 but the name finds 2, loading by
                // name would open scene 2.
                const int index = engine.Scenes().GetBuildIndexByScenePath(scenePath);
                if (index < 0)
                    Fault(contentPath + ": fields.scene.scenePath: \"" + scenePath +
                          "\" is not in build.json; the wallpaper and preview runs could not load it");
                else if (engine.Scenes().GetBuildIndexByScenePath(name) != index)
                    Fault(contentPath + ": fields.scene.scenePath: another scene of build.json is also named \"" + name +
                          "\"; loading by name would open that one");
            } else if (auto wallpapers = assets.Load<app::WallpaperItemList>(contentPath)) {
                // The reminders offer index 0 or 1 of the lists they read.
                if (wallpapers->wallpapers.size() < 2)
                    Fault(contentPath + ": fields.wallpapers: holds " + std::to_string(wallpapers->wallpapers.size()) +
                          " wallpapers; a list needs at least 2 (the reminders offer the first or the second)");
            } else if (auto category = assets.Load<app::WallpaperCategory>(contentPath)) {
                if (category->Wallpapers.empty())
                    Fault(contentPath + ": fields.Wallpapers: is empty; its carousel would have no page");
            }
        }
        log.Clear();  // a file of another type asked for as a catalog type is not a fault of the catalog
    }

    // Lines logged since the last Clear. Run builds the Checker before the engine and the build
    // list, so what those log can be captured as well.
    engine::CaptureLogSink log;

private:
    ContentCheck::Result& result;
    std::set<std::string> checkedScenes;
    std::set<std::string> seen;
};

}  // namespace

ContentCheck::Result ContentCheck::Run(const std::string& contentDir) {
    Result result;
    Checker checker(result);
    if (contentDir.empty() || !fs::is_directory(contentDir) || !engine::Content::SetRoot(contentDir)) {
        checker.Fault(contentDir + ": not a content folder");
        return result;
    }
    const fs::path root = fs::path(engine::Content::Root());
    // A fresh engine (its own asset database) and stand-ins for what the scenes' components ask of
    // the platform, on the engine's default data folder.
    engine::Engine engine;
    platform::DesktopPlatformServices services(engine::Application::PersistentDataPath());
    engine::BuildListSource list;
    const bool listed = list.Load();
    checker.TakeLog();
    if (listed) {
        engine.Scenes().SetSource(&list);
        checker.CheckBuildScenes(engine, list);
    }

    // Every entry is looked at without following it first: a link that loops, leads nowhere or out
    // of the folder, and a pipe or a device named like content are faults, not something to read.
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string contentPath = path.lexically_relative(root).generic_string();  // the link's own name
        std::error_code kind;
        const fs::file_status own = fs::symlink_status(path, kind);
        if (fs::is_directory(own)) continue;
        std::string why;
        if (fs::is_symlink(own)) {
            const fs::file_status target = fs::status(path, kind);
            if (kind) {
                checker.Fault(contentPath + ": a symbolic link that " +
                              (kind == std::errc::too_many_symbolic_link_levels ? "loops" : "leads to nothing"));
                continue;
            }
            if (engine::Content::FilePath(contentPath, &why).empty()) {
                checker.Fault(contentPath + ": " + why);
                continue;
            }
            if (fs::is_directory(target)) continue;  // not walked into: what it holds is checked where it lies
        }
        if (!engine::FileUtil::CheckRegular(path.string(), &why)) {
            checker.Fault(contentPath + ": " + why);
            continue;
        }
        files.push_back(path);
    }
    if (ec) checker.Fault(root.string() + ": cannot be walked: " + ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        checker.CheckFile(engine, root, file);
        checker.TakeLog();
    }
    if (listed) checker.CheckCatalog(root, engine);
    return result;
}

}  // namespace host
