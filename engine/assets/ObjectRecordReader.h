#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectRecord.h"

namespace engine {

class LoadReport;

// Reads the JSON of scene objects into records, checking their shape: names, tags, flags,
// transforms, the component list. A bad value is reported with its JSON path and left at its
// default; an entry that is not an object at all is left out. Field values stay JSON.
//
//   {"name": "Canvas", "tag": "UI", "layer": 5, "active": true,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "ScreenPrepare", "enabled": true, "fields": {"Duration": 5}}],
//    "children": [...]}
//   {"template": "templates/Fish.json", "name": "Fish 2", "transform": {"position": [1, 0, 0]}}
class ObjectRecordReader {
public:
    explicit ObjectRecordReader(LoadReport& fileReport) : report(fileReport) {}

    // A list of objects (a scene's "objects"); path is where the list stands: "objects".
    std::vector<ObjectRecord> ReadList(const nlohmann::json& list, const std::string& path);
    std::optional<ObjectRecord> ReadObject(const nlohmann::json& value, const std::string& path);

private:
    std::optional<ComponentRecord> ReadComponent(const nlohmann::json& value, const std::string& path);
    void ReadTransform(const nlohmann::json& value, const std::string& path, ObjectRecord& record);
    LoadReport& report;
};

}  // namespace engine
