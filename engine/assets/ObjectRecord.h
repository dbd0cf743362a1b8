#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace engine {

// A component as a content file describes it: its registered type and its field values, still JSON
// (they are read through the component's registry entry once every object of the file exists).
struct ComponentRecord {
    std::string type;
    std::optional<bool> enabled;
    nlohmann::json fields = nlohmann::json::object();
    std::string jsonPath;  // where it stands in its file: "objects[0].components[1]"
};

// A scene object as a content file describes it. With templatePath set it is a copy of that
// template; then name, tag, layer, active and the transform parts override the template's when
// given, and components and children are added to the copy.
struct ObjectRecord {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::string templatePath;
    std::vector<ComponentRecord> components;
    std::vector<ObjectRecord> children;
    std::string jsonPath;  // "objects[0].children[2]"
};

}  // namespace engine
