#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldLoadContext;

// What the loader knows of one kind of data asset (a catalog record, an ad placement): its name in
// files, how to make a fresh one, and how to read each field into it.
struct DataAssetType {
    struct Field {
        std::string name;
        std::function<bool(void* asset, const nlohmann::json& value, FieldLoadContext& ctx)> load;
        std::string kind;  // what the content writes, for the content reference
        std::function<std::string(const void* asset)> describe;  // the value on a fresh asset
    };
    std::string name;
    std::function<std::shared_ptr<void>()> create;
    std::vector<Field> fields;

    const Field* FindField(const std::string& fieldName) const;

    // Every registered type, sorted by name (filled before main runs, like the component types).
    static std::vector<const DataAssetType*> All();
    static void Add(std::shared_ptr<const DataAssetType> type);
};

}  // namespace engine
