#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

// The assets of the content folder, each loaded once on first use and then shared read-only by
// everything that names it. A file that fails to load is reported once; later requests for it get
// nothing and the short reason. One per engine (its context holds it). Main thread only.
class AssetDatabase {
public:
    // The running engine's database.
    static AssetDatabase& Instance();
    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Load(const std::string& contentPath, std::string* error = nullptr) {
        return std::static_pointer_cast<const T>(Load(contentPath, typeid(T), error));
    }
    // Null, with a short reason in error ("no such file", "circular reference"), on failure.
    [[nodiscard]] std::shared_ptr<void> Load(const std::string& contentPath, std::type_index type, std::string* error = nullptr);

    bool IsLoaded(const std::string& contentPath, std::type_index type) const;
    size_t Count() const { return assets.size(); }
    // Loaded assets, not counting the failures it remembers.
    size_t LoadedCount() const;
    // Forgets every asset nothing outside the database holds (what a closed scene used), so that its
    // memory goes; a later request loads it again. Templates go first, and then what only they held.
    // Failures stay remembered. Returns how many assets went.
    size_t ReleaseUnused();
    // Forgets every asset (a new run, a new content folder); holders keep theirs alive.
    void Clear();

private:
    using Key = std::pair<std::string, std::type_index>;
    struct Entry {
        std::shared_ptr<void> asset;
        std::string error;  // why it failed, when asset is null
    };
    std::map<Key, Entry> assets;
    std::set<Key> loading;  // under way: asking for one again is a cycle
};

}  // namespace engine
