#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
class Material;
class Mesh;
class RenderTexture;

// The content's render assets, as fields of scene components name them by content path:
//   textures/*.png                 Texture2D
//   meshes/*.obj                   Mesh (OBJ)
//   meshes/*.json                  Mesh: {"primitive": "Cube" | "Sphere" | "Quad" | "Plane" | "Cylinder"}
//   materials/*.json               Material: {"name": "Red", "shader": "Lit", "renderQueue": 2000,
//                                    "colors": {"_Color": [r, g, b, a]}, "floats": {"_Glossiness": 0.5},
//                                    "vectors": {"_Dir": [x, y, z, w]},
//                                    "textures": {"_MainTex": "textures/a.png" or
//                                                 {"texture": "rt/Mirror.json", "offset": [0, 0], "scale": [1, 1]}}}
//   rendertextures/*.json          RenderTexture: {"width": 256, "height": 256, "depth": 24, "antiAliasing": 1}
// A material's texture is a PNG or a render texture file; both are shared through the asset database,
// so a camera's target and the material showing it are the same texture. Bad entries are reported
// with the file and JSON path; the rest of the file still loads. The loaders register themselves.
class RenderAssets {
public:
    // name: the material's name unless the document gives one ("materials/Red.json" for content files).
    static std::shared_ptr<Material> LoadMaterial(const nlohmann::json& document, LoadReport& report,
                                                  const std::string& name = "");
    static std::shared_ptr<Mesh> LoadMesh(const nlohmann::json& document, LoadReport& report);
    static std::shared_ptr<RenderTexture> LoadRenderTexture(const nlohmann::json& document, LoadReport& report);
};

} // namespace engine
