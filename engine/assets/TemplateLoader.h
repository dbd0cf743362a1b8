#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
class SceneObject;

// Loads a template file: one object record at the top level, with its children and
// components. References inside resolve among the template's own objects, by paths that start at
// its root's name. The result is a detached hierarchy that never gets engine calls; scenes and code
// copy it (Object::Instantiate). Registered as the loader of SceneObject assets from .json files.
class TemplateLoader {
public:
    static std::shared_ptr<SceneObject> Load(const std::string& contentPath, const std::string& filePath);
    static std::shared_ptr<SceneObject> Load(const nlohmann::json& document, LoadReport& report);
};

}  // namespace engine
