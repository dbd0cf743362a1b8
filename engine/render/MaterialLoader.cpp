/*
 * Turns a JSON document into a Material and collects what is wrong with it in a LoadReport. The
 * path overload reads the file and hands the parsed document to the other overload, which checks
 * the top-level keys, creates the material from its shader name and then applies name, queue and
 * properties. Each property value goes through ReadProperty, which picks the setter from the JSON
 * type. Null comes back only when the document cannot be read, has no "shader" key or throws on
 * the way; other problems are reported and loading goes on.
 */
#include "engine/render/MaterialLoader.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Content.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonText.h"
#include "engine/core/NameSuggestion.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Components that are not given stay zero, so [2, 3] becomes (2, 3, 0, 0). A failure part way
// leaves out half written, so callers use it only when true is returned.
bool ReadVector(const nlohmann::json& v, glm::vec4& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 4) return false;
    out = glm::vec4(0.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!ToFloat(v[i], out[static_cast<int>(i)])) return false;
    }
    return true;
}

// Takes a text that Color::Parse understands or an array of 3 or 4 numbers. Alpha starts at 1, so
// [1, 0.5, 0] is opaque: (1, 0.5, 0, 1).
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        auto c = Color::Parse(v.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float rgba[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!ToFloat(v[i], rgba[i])) return false;
    }
    out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

// Loads the asset as type T and sets it on the material. The value must be a JSON string, because
// get<std::string> throws for other types; both callers test that first. When the load fails, the
// property stays as it was and the reason from the database goes into the report.
template <class T>
void SetTexture(Material& m, const std::string& name, const nlohmann::json& v, const std::string& path, LoadReport& report,
                const char* typeName) {
    std::string why;
    auto texture = AssetDatabase::Instance().Load<T>(v.get<std::string>(), &why);
    if (!texture) {
        report.Error(path, std::string("no ") + typeName + " asset at " + JsonText::Quote(v) + ": " + why);
        return;
    }
    // Materials are changed at run time and textures are drawn through them, never written.
    m.SetTexture(name, std::const_pointer_cast<T>(texture));
}

// The order of the branches decides what a text means: a leading '#' makes it a colour, a ".json"
// kind a render texture, and what remains is loaded as a Texture2D. A text that starts with '#'
// but does not parse is reported as a bad colour and is not tried as a path.
void ReadProperty(Material& m, const std::string& name, const nlohmann::json& v, const std::string& path, LoadReport& report) {
    glm::vec4 value;
    Color color;
    float number = 0;
    if (v.is_number()) {
        if (ToFloat(v, number)) m.SetFloat(name, number);
        else report.Error(path, "expected a number within the float range (±3.4e38), got " + JsonText::Quote(v));
    } else if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#') {
        if (ReadColor(v, color)) m.SetColor(name, color);
        else report.Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + JsonText::Quote(v));
    } else if (v.is_string() && Content::Kind(v.get<std::string>()) == ".json") {
        // A render texture file: the same shared texture a camera's targetTexture names.
        SetTexture<RenderTexture>(m, name, v, path, report, "RenderTexture");
    } else if (v.is_string()) {
        SetTexture<Texture2D>(m, name, v, path, report, "Texture2D");
    } else if (v.is_array()) {
        // A bare array is a vector even when the property is a colour: [1, 0.5, 0] gets a fourth
        // component of 0 here, but an alpha of 1 when it is wrapped in {"color": ...}.
        if (ReadVector(v, value)) m.SetVector(name, value);
        else report.Error(path, "expected a vector of 2 to 4 numbers, got " + JsonText::Quote(v));
    } else if (v.is_object() && v.size() == 1 && v.contains("color")) {
        // The size test makes the wrapper unambiguous: an object with both "color" and "vector",
        // or with an extra key, falls through to the last error. Testing for the key first also
        // matters because operator[] on a const JSON object requires the key to exist.
        if (ReadColor(v["color"], color)) m.SetColor(name, color);
        else report.Error(LoadReport::Join(path, "color"), "expected a colour \"#RRGGBB[AA]\" or [r, g, b(, a)], got " + JsonText::Quote(v["color"]));
    } else if (v.is_object() && v.size() == 1 && v.contains("vector")) {
        if (ReadVector(v["vector"], value)) m.SetVector(name, value);
        else report.Error(LoadReport::Join(path, "vector"), "expected a vector of 2 to 4 numbers, got " + JsonText::Quote(v["vector"]));
    } else {
        report.Error(path, "expected a number, a colour, a texture path, a vector, {\"color\": ...} or {\"vector\": ...}, got " + JsonText::Quote(v));
    }
}

}  // namespace

// The file name without folder and extension is the default name, so "materials/water.json" gives
// "water" unless the document has its own "name".
std::shared_ptr<Material> MaterialLoader::Load(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    return Load(*document, report, std::filesystem::path(contentPath).stem().string());
}

std::shared_ptr<Material> MaterialLoader::Load(const nlohmann::json& document, LoadReport& report, const std::string& defaultName) {
    // JSON conversions and the calls below may throw; an exception ends up in the report as a file
    // error, and the partly filled material is dropped.
    try {
        if (!document.is_object() || !document.contains("shader")) {
            report.FileError("expected a material {\"shader\": \"Lit\", \"properties\": {...}}");
            return nullptr;
        }
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "name" && it.key() != "shader" && it.key() != "queue" && it.key() != "properties")
                report.Error(it.key(), "unknown key (expected one of name, shader, queue, properties)");
        const nlohmann::json& shader = document["shader"];
        std::string shaderName = "Lit";
        // A shader value of the wrong type or an empty text falls back to Lit, and the later
        // checks of source and properties then run against Lit.
        if (!shader.is_string() || shader.get<std::string>().empty()) report.Error("shader", "expected a shader name, got " + JsonText::Quote(shader) + "; Lit is used");
        else shaderName = shader.get<std::string>();
        // An unknown shader stays named: the material draws with the placeholder and says so when drawn.
        if (!ShaderLibrary::HasSource(shaderName))
            report.Error("shader", "no shader named \"" + shaderName + "\"" +
                                       NameSuggestion::Hint(shaderName, ShaderLibrary::SourceNames()));
        auto material = std::make_shared<Material>(shaderName);
        material->SetName(defaultName);
        if (auto n = document.find("name"); n != document.end()) {
            if (n->is_string()) material->SetName(n->get<std::string>());
            else report.Error("name", "expected a text, got " + JsonText::Quote(*n));
        }
        if (auto q = document.find("queue"); q != document.end()) {
            // ToInteger has to succeed before the range is tested, since queue holds only its
            // initial 0 until then. A refused or absent queue leaves the material at -1, the
            // shader's own queue.
            if (int queue = 0; ToInteger(*q, queue) && queue >= -1 && queue <= 5000) material->SetRenderQueue(queue);
            else report.Error("queue", "expected a render queue from -1 to 5000, got " + JsonText::Quote(*q));
        }
        if (auto p = document.find("properties"); p != document.end()) {
            if (!p->is_object()) {
                report.Error("properties", "expected an object of property values {\"_Color\": ...}");
            } else {
                // A property the shader does not declare would be set and never drawn with.
                const std::vector<ShaderLibrary::Property> declared = ShaderLibrary::Properties(shaderName);
                std::vector<std::string> names;
                for (const auto& d : declared) names.push_back(d.name);
                for (auto it = p->begin(); it != p->end(); ++it) {
                    const std::string path = LoadReport::Join("properties", it.key());
                    // With no declared properties there is nothing to compare with, so each name
                    // counts as known and one wrong shader name does not raise an error per
                    // property.
                    bool known = declared.empty();  // an unknown shader is reported above
                    for (const auto& d : declared) known = known || d.name == it.key();
                    if (!known) {
                        report.Error(path, "the shader \"" + shaderName + "\" has no property \"" + it.key() + "\"" +
                                               NameSuggestion::Hint(it.key(), names) + "; the value is never used");
                    }
                    // Runs for undeclared names too, so their values are still set and a malformed
                    // one gets a second report.
                    ReadProperty(*material, it.key(), *it, path, report);
                }
            }
        }
        return material;
    } catch (const std::exception& e) {
        report.FileError(std::string("loading stopped: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
