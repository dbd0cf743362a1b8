/*
 * Builds a data asset from its JSON file by running the field loaders of its registered type. The
 * first Load reads the file, and the second checks the document, makes a fresh asset and fills it
 * field by field. A document of the wrong shape or type gives null, while errors in single fields
 * are reported and the loop goes on.
 */
#include "engine/assets/DataAssetLoader.h"

#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentFieldContext.h"
#include "engine/assets/DataAssetType.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/NameSuggestion.h"

namespace engine {

std::shared_ptr<void> DataAssetLoader::Load(const DataAssetType& type, const std::string& contentPath,
                                            const std::string& filePath) {
    // Messages carry the content path, while filePath serves only to read the file.
    LoadReport report(contentPath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    return Load(type, *document, report);
}

std::shared_ptr<void> DataAssetLoader::Load(const DataAssetType& type, const nlohmann::json& document, LoadReport& report) {
    try {
        if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
            report.FileError("expected a data asset {\"type\": \"" + type.name + "\", \"fields\": {...}}");
            return nullptr;
        }
        std::string held = document["type"].get<std::string>();
        if (held != type.name) {
            report.Error("type", "expected a " + type.name + " asset, got a \"" + held + "\" one");
            return nullptr;
        }
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") report.Error(it.key(), "unknown key (expected type, fields)");
        std::shared_ptr<void> asset = type.create();
        auto fields = document.find("fields");
        // A file without fields is valid and gives an asset with its defaults.
        if (fields == document.end()) return asset;
        if (!fields->is_object()) {
            report.Error("fields", "expected an object of field values {\"Name\": value}");
            return asset;
        }
        ContentFieldContext ctx(report);
        // With null roots, ResolveReference fails for each scene object reference.
        ctx.SetScope(nullptr, "data asset");
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            std::string path = LoadReport::Join("fields", it.key());
            const DataAssetType::Field* field = type.FindField(it.key());
            if (!field) {
                std::vector<std::string> names;
                for (const DataAssetType::Field& f : type.fields) names.push_back(f.name);
                report.Error(path, type.name + " has no field \"" + it.key() + "\"" + NameSuggestion::Hint(it.key(), names));
                continue;
            }
            ctx.Begin(path, *it);
            bool ok = false;
            // Caught here, an exception costs one field; left to the outer handler it would lose
            // the whole asset.
            try {
                ok = field->load(asset.get(), *it, ctx);
            } catch (const std::exception& e) {
                report.Error(path, std::string("the value cannot be read: ") + e.what());
                continue;
            }
            // A field loader may return false without calling Fail; this reports that case and
            // avoids a second message when Fail already gave one.
            if (!ok && !ctx.Failed()) report.Error(path, "the value cannot be read");
        }
        return asset;
    } catch (const std::exception& e) {
        report.FileError(std::string("loading stopped: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
