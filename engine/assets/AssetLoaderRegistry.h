#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Loads one asset from its file. contentPath is the normalised content path ("textures/sky.png"),
// filePath the file to read. Returns null after logging what is wrong (naming the file).
using AssetLoadFunction = std::function<std::shared_ptr<void>(const std::string& contentPath, const std::string& filePath)>;

struct AssetLoader {
    std::type_index type = typeid(void);
    std::string typeName;  // for messages: "Texture2D"
    std::string kind;      // the file kind it reads: ".png", ".json"
    AssetLoadFunction load;
};

// Every kind of asset the content can name, by the C++ type a field asks for and the kind of file
// (its extension). New kinds (textures, meshes, materials) plug in from a static initialiser:
//   static const bool r = engine::RegisterAssetLoader<Texture2D>("Texture2D", ".png", &LoadPng);
// Filled before main runs; read-only afterwards.
class AssetLoaderRegistry {
public:
    static AssetLoaderRegistry& Instance();

    void Add(AssetLoader loader);
    const AssetLoader* Find(std::type_index type, const std::string& kind) const;
    // The loader of files of that kind for the type named so in files ("WallpaperItem"), or null.
    const AssetLoader* FindByTypeName(const std::string& typeName, const std::string& kind) const;
    // The kinds registered for a type (for the message when a file of another kind is named).
    std::vector<std::string> KindsOf(std::type_index type) const;
    std::string TypeName(std::type_index type) const;

private:
    std::map<std::pair<std::type_index, std::string>, AssetLoader> loaders;
};

template <class T>
bool RegisterAssetLoader(const char* typeName, const char* kind,
                         std::function<std::shared_ptr<T>(const std::string& contentPath, const std::string& filePath)> load) {
    AssetLoader l;
    l.type = typeid(T);
    l.typeName = typeName;
    l.kind = kind;
    l.load = [load = std::move(load)](const std::string& c, const std::string& f) -> std::shared_ptr<void> {
        return load(c, f);
    };
    AssetLoaderRegistry::Instance().Add(std::move(l));
    return true;
}

}  // namespace engine
