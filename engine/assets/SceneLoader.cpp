/*
 * Loads a scene in stages: path to file, file to JSON, JSON to records, records to detached
 * objects, and last the objects into the scene. The first Populate does the file part and passes
 * the document to the second, with one LoadReport shared by both.
 */
#include "engine/assets/SceneLoader.h"

#include <exception>

#include "engine/assets/Content.h"
#include "engine/assets/HierarchyBuilder.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/ObjectRecordReader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool SceneLoader::Populate(const std::string& contentPath, Scene& scene) {
    LoadReport report(contentPath);
    std::string why;
    std::string file = Content::FilePath(contentPath, &why);
    if (file.empty()) {
        report.FileError("not a usable scene path: " + why);
        return false;
    }
    auto document = JsonFile::Read(file, report);
    if (!document) return false;
    return Populate(*document, report, scene);
}

bool SceneLoader::Populate(const nlohmann::json& document, LoadReport& report, Scene& scene) {
    try {
        // The document is const, and operator[] on a const JSON object is undefined for a missing
        // key, so this check is what makes document["objects"] below valid. An "objects" that is
        // not a list is reported by ReadList and gives an empty scene, not a failure.
        if (!document.is_object() || !document.contains("objects")) {
            report.FileError("expected a scene {\"objects\": [...]}");
            return false;
        }
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "objects") report.Error(it.key(), "unknown key (expected objects)");
        ObjectRecordReader reader(report);
        std::vector<ObjectRecord> records = reader.ReadList(document["objects"], "objects");
        HierarchyBuilder builder(report, "scene");
        std::vector<std::unique_ptr<SceneObject>> objects = builder.Create(records);
        std::vector<SceneObject*> roots;
        roots.reserve(objects.size());
        for (auto& o : objects) roots.push_back(o.get());
        builder.LoadFields(roots);
        // The scene takes ownership last, so an exception in the stages before adds none of these
        // roots to it. The raw pointers in roots stay valid, since moving a unique_ptr does not
        // move its object.
        for (auto& o : objects) scene.AddRootSilently(std::move(o));
        return true;
    } catch (const std::exception& e) {
        // Nothing above should throw; a scene that does is still no reason to stop the program.
        report.FileError(std::string("loading stopped: ") + e.what());
        return false;
    }
}

}  // namespace engine
