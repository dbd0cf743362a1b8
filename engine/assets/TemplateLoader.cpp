/*
 * Builds one detached hierarchy from a template's JSON and hands it out as a shared asset. It runs
 * the same reader and builder as a scene does, but on a single record, whose object is the one
 * root that references can start from.
 */
#include "engine/assets/TemplateLoader.h"

#include <exception>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/HierarchyBuilder.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/ObjectRecordReader.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::shared_ptr<SceneObject> TemplateLoader::Load(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    return Load(*document, report);
}

std::shared_ptr<SceneObject> TemplateLoader::Load(const nlohmann::json& document, LoadReport& report) {
    try {
        if (!document.is_object()) {
            report.FileError("expected a template: one object record {\"name\": ..., \"components\": [...]}");
            return nullptr;
        }
        ObjectRecordReader reader(report);
        // The empty path makes messages start at the record's own keys, as in
        // "components[0].type".
        std::optional<ObjectRecord> record = reader.ReadObject(document, "");
        if (!record) return nullptr;
        HierarchyBuilder builder(report, "template");
        std::unique_ptr<SceneObject> root = builder.Create(*record);
        // The temporary vector lives until the call returns, which is as long as LoadFields uses
        // it.
        builder.LoadFields({root.get()});
        return std::shared_ptr<SceneObject>(std::move(root));
    } catch (const std::exception& e) {
        report.FileError(std::string("loading stopped: ") + e.what());
        return nullptr;
    }
}

namespace {
// Registration happens during static initialization. The lambda selects the overload that takes
// two strings.
[[maybe_unused]] const bool registered = RegisterAssetLoader<SceneObject>(
    "template", ".json", [](const std::string& c, const std::string& f) { return TemplateLoader::Load(c, f); });
}  // namespace

}  // namespace engine
