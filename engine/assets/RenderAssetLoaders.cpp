// Loaders of the render assets content files name by path: textures (.png), meshes (.obj) and
// materials (.json). Each file loads once and is shared (AssetDatabase).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/MaterialLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The render loaders name the file they read; the log line names the content path instead.
void Report(const std::string& contentPath, const std::string& filePath, const std::string& error) {
    std::string why = error.rfind(filePath + ": ", 0) == 0 ? error.substr(filePath.size() + 2) : error;
    Log::Error(contentPath + ": " + why);
}

std::shared_ptr<Texture2D> LoadTexture(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto texture = Texture2D::Load(filePath, error);
    if (!texture) Report(contentPath, filePath, error);
    return texture;
}

std::shared_ptr<Mesh> LoadMesh(const std::string& contentPath, const std::string& filePath) {
    std::string error;
    auto mesh = ObjLoader::Load(filePath, error);
    if (!mesh) Report(contentPath, filePath, error);
    return mesh;
}

// A field of the base type gets the one shared Texture2D of that file.
std::shared_ptr<Texture> LoadAnyTexture(const std::string& contentPath, const std::string&) {
    std::string why;
    auto texture = AssetDatabase::Instance().Load<Texture2D>(contentPath, &why);
    return std::const_pointer_cast<Texture2D>(texture);
}

[[maybe_unused]] const bool registered = [] {
    RegisterAssetLoader<Texture2D>("Texture2D", ".png", LoadTexture);
    RegisterAssetLoader<Texture>("Texture", ".png", LoadAnyTexture);
    RegisterAssetLoader<Mesh>("Mesh", ".obj", LoadMesh);
    RegisterAssetLoader<Material>("Material", ".json",
                                  [](const std::string& c, const std::string& f) { return MaterialLoader::Load(c, f); });
    return true;
}();

}  // namespace
}  // namespace engine
