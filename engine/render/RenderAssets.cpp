#include "engine/render/RenderAssets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Content.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

using nlohmann::json;

// A list of 2 to 4 finite numbers into v (missing components keep their value).
bool ReadNumbers(const json& value, int minCount, int maxCount, float* v) {
    if (!value.is_array() || static_cast<int>(value.size()) < minCount || static_cast<int>(value.size()) > maxCount)
        return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const float f = value[i].get<float>();
        if (!std::isfinite(f)) return false;
        v[i] = f;
    }
    return true;
}

bool CheckObject(const json& value, const std::string& path, LoadReport& report) {
    if (value.is_object()) return true;
    report.Error(path, "expected an object of property names and values");
    return false;
}

std::shared_ptr<Texture> LoadTextureAsset(const std::string& contentPath, const std::string& at, LoadReport& report) {
    std::string why;
    const bool png = Content::Kind(contentPath) == ".png";
    std::shared_ptr<void> asset =
        png ? AssetDatabase::Instance().Load(contentPath, typeid(Texture2D), &why)
            : AssetDatabase::Instance().Load(contentPath, typeid(RenderTexture), &why);
    if (asset) {
        if (png) return std::static_pointer_cast<Texture2D>(asset);
        return std::static_pointer_cast<RenderTexture>(asset);
    }
    report.Error(at, "no texture at \"" + contentPath + "\": " + why + "; it shows the magenta placeholder");
    return Texture2D::MissingPlaceholder();
}

void ReadTexture(Material& m, const std::string& name, const json& value, const std::string& at, LoadReport& report) {
    if (value.is_string()) {
        m.SetTexture(name, LoadTextureAsset(value.get<std::string>(), at, report));
        return;
    }
    if (!value.is_object() || !value.contains("texture") || !value["texture"].is_string()) {
        report.Error(at, "expected a texture path or {\"texture\": path, \"offset\": [x, y], \"scale\": [x, y]}");
        return;
    }
    m.SetTexture(name, LoadTextureAsset(value["texture"].get<std::string>(), LoadReport::Join(at, "texture"), report));
    float offset[2] = {0.0f, 0.0f}, scale[2] = {1.0f, 1.0f};
    if (value.contains("offset") && !ReadNumbers(value["offset"], 2, 2, offset))
        report.Error(LoadReport::Join(at, "offset"), "expected [x, y]");
    if (value.contains("scale") && !ReadNumbers(value["scale"], 2, 2, scale))
        report.Error(LoadReport::Join(at, "scale"), "expected [x, y]");
    m.SetTextureOffset(name, {offset[0], offset[1]});
    m.SetTextureScale(name, {scale[0], scale[1]});
}

template <class T>
std::shared_ptr<T> FromFile(const std::string& filePath, std::shared_ptr<T> (*load)(const json&, LoadReport&)) {
    LoadReport report(filePath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    return load(*document, report);
}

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

[[maybe_unused]] const bool registered = [] {
    RegisterAssetLoader<Texture2D>("Texture2D", ".png", [](const std::string&, const std::string& file) {
        std::string error;
        std::shared_ptr<Texture2D> t = Texture2D::Load(file, error);
        if (!t) Log::Error(error);
        return t;
    });
    RegisterAssetLoader<Mesh>("Mesh", ".obj", [](const std::string&, const std::string& file) {
        std::string error;
        std::shared_ptr<Mesh> m = ObjLoader::Load(file, error);
        if (!m) Log::Error(error);
        return m;
    });
    RegisterAssetLoader<Mesh>("Mesh", ".json", [](const std::string&, const std::string& file) {
        return FromFile<Mesh>(file, &RenderAssets::LoadMesh);
    });
    RegisterAssetLoader<Material>("Material", ".json", [](const std::string& contentPath, const std::string& file) {
        LoadReport report(file);
        auto document = JsonFile::Read(file, report);
        return document ? RenderAssets::LoadMaterial(*document, report, contentPath) : nullptr;
    });
    RegisterAssetLoader<RenderTexture>("RenderTexture", ".json", [](const std::string&, const std::string& file) {
        return FromFile<RenderTexture>(file, &RenderAssets::LoadRenderTexture);
    });
    return true;
}();

}  // namespace

std::shared_ptr<Material> RenderAssets::LoadMaterial(const json& document, LoadReport& report, const std::string& name) {
    if (!document.is_object()) {
        report.FileError("expected a material {\"shader\": ..., \"colors\": {...}, ...}");
        return nullptr;
    }
    std::string shader = "Lit";
    if (document.contains("shader")) {
        if (document["shader"].is_string() && !document["shader"].get<std::string>().empty())
            shader = document["shader"].get<std::string>();
        else report.Error("shader", "expected a shader name; using Lit");
    }
    auto material = std::make_shared<Material>(shader);
    if (document.contains("name") && document["name"].is_string()) material->SetName(document["name"].get<std::string>());
    else if (!name.empty()) material->SetName(name);
    material->SetRenderQueue(ReadInt(document, "renderQueue", -1, -1, 5000, report));

    for (const auto& [section, value] : document.items()) {
        if (section == "shader" || section == "renderQueue" || section == "name") continue;
        if (section != "colors" && section != "floats" && section != "vectors" && section != "textures") {
            report.Error(section, "unknown key; expected shader, renderQueue, colors, floats, vectors or textures");
            continue;
        }
        if (!CheckObject(value, section, report)) continue;
        for (const auto& [name, v] : value.items()) {
            const std::string at = LoadReport::Join(section, name);
            if (section == "floats") {
                if (v.is_number() && std::isfinite(v.get<float>())) material->SetFloat(name, v.get<float>());
                else report.Error(at, "expected a number");
            } else if (section == "colors") {
                float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
                if (ReadNumbers(v, 3, 4, c)) material->SetColor(name, Color(c[0], c[1], c[2], c[3]));
                else report.Error(at, "expected a colour [r, g, b] or [r, g, b, a]");
            } else if (section == "vectors") {
                float c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                if (ReadNumbers(v, 2, 4, c)) material->SetVector(name, {c[0], c[1], c[2], c[3]});
                else report.Error(at, "expected a vector of 2 to 4 numbers");
            } else {
                ReadTexture(*material, name, v, at, report);
            }
        }
    }
    return material;
}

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
    const int width = ReadInt(document, "width", 256, 1, 8192, report);
    const int height = ReadInt(document, "height", 256, 1, 8192, report);
    const int depth = ReadInt(document, "depth", 24, 0, 32, report);
    int antiAliasing = ReadInt(document, "antiAliasing", 1, 1, 8, report);
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) {
        report.Error("antiAliasing", "expected 1, 2, 4 or 8 samples; using 1");
        antiAliasing = 1;
    }
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) report.Error("depth", "expected 0, 16, 24 or 32 bits");
    return std::make_shared<RenderTexture>(width, height, depth, antiAliasing);
}

} // namespace engine
