/*
 * Finds fields by name and keeps the process-wide list of data asset types, which shares ownership
 * of them.
 */
#include "engine/assets/DataAssetType.h"

#include <algorithm>

namespace engine {

const DataAssetType::Field* DataAssetType::FindField(const std::string& fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

namespace {
// Created on first use, so Add works from static initialisers in whatever order they run.
std::vector<std::shared_ptr<const DataAssetType>>& Registered() {
    static std::vector<std::shared_ptr<const DataAssetType>> types;
    return types;
}
}  // namespace

void DataAssetType::Add(std::shared_ptr<const DataAssetType> type) { Registered().push_back(std::move(type)); }

std::vector<const DataAssetType*> DataAssetType::All() {
    std::vector<const DataAssetType*> types;
    for (const auto& t : Registered()) types.push_back(t.get());
    // Registration order across source files is not fixed, so sorting by name gives a repeatable
    // result.
    std::sort(types.begin(), types.end(), [](const DataAssetType* a, const DataAssetType* b) { return a->name < b->name; });
    return types;
}

}  // namespace engine
