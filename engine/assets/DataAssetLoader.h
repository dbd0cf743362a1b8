#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
struct DataAssetType;

// Reads data asset files: {"type": "WallpaperItem", "fields": {"scene": ..., "preview": ...}}. The
// type must be the one asked for. A bad field is reported with its JSON path and keeps its default;
// the asset still loads. Fields may name other assets by content path, never scene objects.
class DataAssetLoader {
public:
    static std::shared_ptr<void> Load(const DataAssetType& type, const std::string& contentPath, const std::string& filePath);
    static std::shared_ptr<void> Load(const DataAssetType& type, const nlohmann::json& document, LoadReport& report);
};

}  // namespace engine
