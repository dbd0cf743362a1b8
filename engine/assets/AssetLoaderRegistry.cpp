/*
 * Stores loaders in one map sorted by C++ type and then file kind, so a lookup by both is direct
 * while a lookup by type name scans.
 */
#include "engine/assets/AssetLoaderRegistry.h"

namespace engine {

// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
AssetLoaderRegistry& AssetLoaderRegistry::Instance() {
    static AssetLoaderRegistry registry;
    return registry;
}

void AssetLoaderRegistry::Add(AssetLoader loader) {
    // The key is copied out before the move empties loader; a second loader for the same pair
    // replaces the first.
    auto key = std::make_pair(loader.type, loader.kind);
    loaders[key] = std::move(loader);
}

const AssetLoader* AssetLoaderRegistry::Find(std::type_index type, const std::string& kind) const {
    auto it = loaders.find({type, kind});
    return it == loaders.end() ? nullptr : &it->second;
}

const AssetLoader* AssetLoaderRegistry::FindByTypeName(const std::string& typeName, const std::string& kind) const {
    for (const auto& [key, loader] : loaders)
        if (loader.typeName == typeName && key.second == kind) return &loader;
    return nullptr;
}

std::vector<std::string> AssetLoaderRegistry::KindsOf(std::type_index type) const {
    std::vector<std::string> out;
    for (const auto& [key, loader] : loaders)
        if (key.first == type) out.push_back(key.second);
    return out;
}

std::string AssetLoaderRegistry::TypeName(std::type_index type) const {
    for (const auto& [key, loader] : loaders)
        if (key.first == type) return loader.typeName;
    return type.name();
}

}  // namespace engine
