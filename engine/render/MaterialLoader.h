#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
class Material;

// Reads material files:
//   {"name": "Water", "shader": "Lit", "queue": 3000,
//    "properties": {"_Color": "#3080FFC0", "_Glossiness": 0.8, "_MainTex": "textures/water.png",
//                   "_MainTex_ST": [2, 2, 0, 0], "_Tint": {"color": [1, 0.5, 0, 1]}, "_Dir": {"vector": [0, 1, 0]}}}
// A property value is a number (float), "#RRGGBB[AA]" (colour), another text (the content path of a
// texture: a PNG, or a render texture file "rendertextures/x.json"), an array of 2 to 4 numbers (vector,
// the rest zero), or {"color": ...} / {"vector": ...}.
// A bad property is reported with its JSON path and left unset; the material still loads.
class MaterialLoader {
public:
    static std::shared_ptr<Material> Load(const std::string& contentPath, const std::string& filePath);
    static std::shared_ptr<Material> Load(const nlohmann::json& document, LoadReport& report, const std::string& defaultName);
};

}  // namespace engine
