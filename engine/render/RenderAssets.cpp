/*
 * Registers the loaders that turn content files into textures, meshes, materials and render
 * textures, and builds the two kinds described by small JSON documents. Registration happens
 * during static initialisation, through the lambda behind a namespace-scope constant. JSON meshes
 * and render textures go through FromFile, which reads the document and passes it to LoadMesh or
 * LoadRenderTexture with one shared report. A loader that cannot build its asset returns null; a
 * bad number in a render texture is reported and replaced where a fallback exists.
 */
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads the document and hands it to load with the same report, so read errors and content errors
// name the same path. A file that cannot be read gives null and load is not called.
template <class T>
std::shared_ptr<T> FromFile(const std::string& contentPath, const std::string& filePath,
                            std::shared_ptr<T> (*load)(const json&, LoadReport&)) {
    LoadReport report(contentPath);  // lines name the content path, as the other content loaders do
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    return load(*document, report);
}

// A missing key gives the fallback silently; a wrong one is reported and gives the fallback too,
// not the nearest bound: a width of 10000 becomes 256, not 8192. The range is tested as long long
// before narrowing, so 5000000000 is refused instead of wrapping into an int. 2.0 is refused as
// well, being a floating-point number in JSON.
int ReadInt(const json& document, const char* key, int fallback, int lo, int hi, LoadReport& report) {
    if (!document.contains(key)) return fallback;
    const json& v = document[key];
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        report.Error(key, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                              "; using " + std::to_string(fallback));
        return fallback;
    }
    return v.get<int>();
}

// The render loaders name the file they read; the log line names the content path instead.
void Report(const std::string& contentPath, const std::string& filePath, const std::string& error) {
    // rfind from position 0 tests for a prefix only, and the 2 skips the colon and space. An error
    // without that prefix is kept whole.
    std::string why = error.rfind(filePath + ": ", 0) == 0 ? error.substr(filePath.size() + 2) : error;
    Log::Error(contentPath + ": " + why);
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto texture = Texture2D::Load(filePath, error);
    if (!texture) Report(contentPath, filePath, error);
    return texture;
}

// The OBJ loader takes the content path itself, so the file path goes unused and the error is
// logged without a prefix.
std::shared_ptr<Mesh> LoadObjMesh(const std::string& contentPath, const std::string&) {
    std::string error;
    auto mesh = ObjLoader::LoadContent(contentPath, error);
    if (!mesh) Log::Error(error);
    return mesh;
}

// A field of the base type gets the one shared Texture2D of that file.
std::shared_ptr<Texture> LoadAnyTexture(const std::string& contentPath, const std::string&) {
    // Going through the database, not Texture2D::Load, is what makes both field types share one
    // object; a direct load would make a second copy. The cast drops const but keeps the shared
    // ownership.
    std::string why;
    auto texture = AssetDatabase::Instance().Load<Texture2D>(contentPath, &why);
    return std::const_pointer_cast<Texture2D>(texture);
}

// The variable exists to run the lambda once and is not read. Material, Mesh and RenderTexture all
// register for .json, so the extension alone does not identify a loader.
[[maybe_unused]] const bool registered = [] {
    RegisterAssetLoader<Texture2D>("Texture2D", ".png", LoadTexture);
    RegisterAssetLoader<Texture>("Texture", ".png", LoadAnyTexture);
    RegisterAssetLoader<Mesh>("Mesh", ".obj", LoadObjMesh);
    RegisterAssetLoader<Material>("Material", ".json",
                                  [](const std::string& c, const std::string& f) { return MaterialLoader::Load(c, f); });
    RegisterAssetLoader<Mesh>("Mesh", ".json", [](const std::string& path, const std::string& file) {
        return FromFile<Mesh>(path, file, &RenderAssets::LoadMesh);
    });
    RegisterAssetLoader<RenderTexture>("RenderTexture", ".json", [](const std::string& path, const std::string& file) {
        return FromFile<RenderTexture>(path, file, &RenderAssets::LoadRenderTexture);
    });
    return true;
}();

}  // namespace

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const json& document, LoadReport& report) {
    if (!document.is_object() || !document.contains("primitive") || !document["primitive"].is_string()) {
        report.FileError("expected a mesh {\"primitive\": \"Cube\"} (Cube, Sphere, Quad, Plane or Cylinder)");
        return nullptr;
    }
    const std::string name = document["primitive"].get<std::string>();
    std::optional<PrimitiveType> type = Primitives::FromName(name);
    if (!type) {
        report.Error("primitive", "unknown primitive \"" + name + "\"; expected Cube, Sphere, Quad, Plane or Cylinder");
        return nullptr;
    }
    return Primitives::Create(*type);
}

std::shared_ptr<RenderTexture> RenderAssets::LoadRenderTexture(const json& document, LoadReport& report) {
    if (!document.is_object()) {
        report.FileError("expected a render texture {\"width\": 256, \"height\": 256}");
        return nullptr;
    }
    // Any JSON file can be named where a render texture is wanted: one that holds other keys (a
    // material, a scene) is refused rather than taken as a default 256x256 texture.
    static constexpr const char* known[] = {"width", "height", "depth", "antiAliasing"};
    // A document with only foreign keys is refused, one with a known key among them is loaded, and
    // an empty object passes and gives the defaults.
    bool holdsOne = false, holdsOther = false;
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || it.key() == k;
        holdsOne = holdsOne || isKnown;
        holdsOther = holdsOther || !isKnown;
    }
    if (holdsOther && !holdsOne) {
        report.FileError("expected a render texture {\"width\": 256, \"height\": 256}; this file holds none of its keys");
        return nullptr;
    }
    // Reached only when the file passed as a render texture, so a stray key, such as a misspelt
    // one, is reported without stopping the load.
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || it.key() == k;
        if (!isKnown) report.Error(it.key(), "unknown key (expected one of width, height, depth, antiAliasing)");
    }
    const int width = ReadInt(document, "width", 256, 1, 8192, report);
    const int height = ReadInt(document, "height", 256, 1, 8192, report);
    const int depth = ReadInt(document, "depth", 24, 0, 32, report);
    int antiAliasing = ReadInt(document, "antiAliasing", 1, 1, 8, report);
    // The range check lets 3, 5, 6 and 7 through, so they are caught here and become 1.
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) {
        report.Error("antiAliasing", "expected 1, 2, 4 or 8 samples; using 1");
        antiAliasing = 1;
    }
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) report.Error("depth", "expected 0, 16, 24 or 32 bits");
    return std::make_shared<RenderTexture>(width, height, depth, antiAliasing);
}

} // namespace engine
