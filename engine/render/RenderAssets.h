#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
class Mesh;
class RenderTexture;

// The render assets content files name by path, each loaded once and shared (AssetDatabase):
//   *.png                  Texture2D (and a Texture field)
//   *.obj                  Mesh
//   materials/*.json       Material (MaterialLoader.h)
//   meshes/*.json          Mesh: {"primitive": "Cube" | "Sphere" | "Quad" | "Plane" | "Cylinder"}
//   rendertextures/*.json  RenderTexture: {"width": 256, "height": 256, "depth": 24, "antiAliasing": 1}
// A render texture file loads once and is shared, so a camera's targetTexture and a material property
// naming the same file are one texture. Bad values are reported with the file and JSON path and the
// default serves. The loaders register themselves.
class RenderAssets {
public:
    static std::shared_ptr<Mesh> LoadMesh(const nlohmann::json& document, LoadReport& report);
    static std::shared_ptr<RenderTexture> LoadRenderTexture(const nlohmann::json& document, LoadReport& report);
};

} // namespace engine
