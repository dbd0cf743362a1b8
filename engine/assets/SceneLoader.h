#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadReport;
class Scene;

// Loads a scene file into a scene: {"objects": [object records]} (see ObjectRecordReader). The
// roots are added without activation; the scene manager activates them. A problem inside the
// file stays with its object; only an unusable file (missing, not JSON, no object list) fails.
class SceneLoader {
public:
    static bool Populate(const std::string& contentPath, Scene& scene);
    // The same from a parsed document; the report names the file.
    static bool Populate(const nlohmann::json& document, LoadReport& report, Scene& scene);
};

}  // namespace engine
