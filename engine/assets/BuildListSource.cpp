/*
 * Turns the build list file into a vector of scene paths and fills scenes from it by index. Load
 * checks the file and normalises each entry; Populate looks an index up through BuildPath and
 * hands the path to SceneLoader. An empty string in the vector marks an entry that cannot be
 * loaded, and Populate relies on that mark.
 */
#include "engine/assets/BuildListSource.h"

#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

bool BuildListSource::Load() { return Load(Content::Root() + "/build.json"); }

bool BuildListSource::Load(const std::string& filePath) {
    // Cleared before reading, so a failed load leaves an empty list rather than the previous one.
    paths.clear();
    LoadReport report(filePath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return false;
    if (!document->is_object() || !document->contains("scenes") || !(*document)["scenes"].is_array()) {
        report.FileError("expected a build list {\"scenes\": [\"scenes/Start.json\", ...]}");
        return false;
    }
    const nlohmann::json& list = (*document)["scenes"];
    std::map<std::string, int> names;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = "scenes[" + std::to_string(i) + "]";
        std::string path, why;
        if (!list[i].is_string()) report.Error(at, "expected the content path of a scene file");
        else if ((path = Content::Normalise(list[i].get<std::string>(), &why)).empty()) report.Error(at, "expected a scene path, got " + why);
        // The entry keeps its place even when unusable, so later indexes stay what the list says.
        paths.push_back(path);
        // An unusable entry has no name to compare, and its error is already reported.
        if (path.empty()) continue;
        std::string name = SceneManager::SceneNameFromPath(path);
        // Only the first index of a name is kept: with a/Room.json at 0 and b/Room.json at 2,
        // entry 2 is reported against 0 but keeps its own index.
        if (auto it = names.find(name); it != names.end())
            report.Error(at, "scene name \"" + name + "\" is also build index " + std::to_string(it->second) +
                                 "; loading by name finds the first");
        else names[name] = static_cast<int>(i);
    }
    return true;
}

std::string BuildListSource::BuildPath(int buildIndex) const {
    // Out of range gives the same empty string as an unusable entry, so Populate needs one test
    // for both.
    if (buildIndex < 0 || buildIndex >= BuildCount()) return {};
    return paths[static_cast<size_t>(buildIndex)];
}

bool BuildListSource::Populate(int buildIndex, Scene& scene) {
    std::string path = BuildPath(buildIndex);
    if (path.empty()) {
        Log::Error("Build index " + std::to_string(buildIndex) + " names no usable scene file");
        return false;
    }
    return SceneLoader::Populate(path, scene);
}

void BuildListSource::Released() { AssetDatabase::Instance().ReleaseUnused(); }

}  // namespace engine
