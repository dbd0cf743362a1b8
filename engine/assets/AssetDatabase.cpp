#include "engine/assets/AssetDatabase.h"

#include <exception>
#include <vector>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/Content.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

AssetDatabase& AssetDatabase::Instance() { return EngineContext::Current().Part<AssetDatabase>(); }

AssetDatabase::AssetDatabase() {
    // Cached templates are objects: make sure the object table is built first, so it is torn down
    // after this cache at exit.
    Object probe;
}

AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::IsLoaded(const std::string& contentPath, std::type_index type) const {
    auto it = assets.find({Content::Normalise(contentPath), type});
    return it != assets.end() && it->second.asset;
}

void AssetDatabase::Clear() {
    // Destroying a template may release assets it holds: move the map out first.
    std::map<Key, Entry> old;
    old.swap(assets);
    old.clear();
    loading.clear();
}

size_t AssetDatabase::LoadedCount() const {
    size_t n = 0;
    for (const auto& [key, entry] : assets)
        if (entry.asset) ++n;
    return n;
}

size_t AssetDatabase::ReleaseUnused() {
    size_t released = 0;
    for (;;) {
        // One asset may sit under several types (a texture as Texture2D and as Texture): those
        // entries share it, and it is unused when they are all that hold it.
        std::map<std::weak_ptr<void>, long, std::owner_less<std::weak_ptr<void>>> entriesOf;
        for (const auto& [key, entry] : assets)
            if (entry.asset) ++entriesOf[entry.asset];
        std::vector<std::shared_ptr<void>> unused;
        for (auto it = assets.begin(); it != assets.end();) {
            const std::shared_ptr<void>& asset = it->second.asset;
            if (asset && asset.use_count() == entriesOf[asset]) {
                unused.push_back(std::move(it->second.asset));
                it = assets.erase(it);
            } else {
                ++it;
            }
        }
        if (unused.empty()) return released;
        released += unused.size();
        // Destroyed outside the map: an asset going lets go of others (a template of its textures),
        // which the next pass finds.
        unused.clear();
    }
}

std::shared_ptr<void> AssetDatabase::Load(const std::string& contentPath, std::type_index type, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<void> {
        if (error) *error = why;
        return nullptr;
    };
    std::string why;
    std::string path = Content::Normalise(contentPath, &why);
    if (path.empty()) return fail(why);
    Key key{path, type};
    auto it = assets.find(key);
    if (it != assets.end()) return it->second.asset ? it->second.asset : fail(it->second.error);
    if (loading.count(key)) return fail("a circular reference: \"" + path + "\" is already loading");

    const AssetLoaderRegistry& registry = AssetLoaderRegistry::Instance();
    std::string kind = Content::Kind(path);
    const AssetLoader* loader = registry.Find(type, kind);
    if (!loader) {
        std::vector<std::string> kinds = registry.KindsOf(type);
        std::string list;
        for (const auto& k : kinds) list += (list.empty() ? "" : ", ") + k;
        return fail(kinds.empty() ? "no loader for " + registry.TypeName(type) + " assets"
                                  : "a " + registry.TypeName(type) + " asset is read from " + list + " files, not \"" +
                                        (kind.empty() ? path : kind) + "\"");
    }
    std::string file = Content::FilePath(path, &why);
    if (file.empty()) return fail(why);
    if (!FileUtil::Exists(file)) {
        // The one who asked reports it, with the place that named the file.
        assets[key] = {nullptr, "no such file in the content folder"};
        return fail("no such file in the content folder");
    }

    loading.insert(key);
    std::shared_ptr<void> asset;
    try {
        asset = loader->load(path, file);
    } catch (const std::exception& e) {
        Log::Error(path + ": loading failed: " + e.what());
    }
    loading.erase(key);
    Entry& entry = assets[key];
    entry.asset = asset;
    if (!asset) entry.error = "the " + registry.TypeName(type) + " asset could not be loaded (see the error above)";
    return asset ? asset : fail(entry.error);
}

}  // namespace engine
