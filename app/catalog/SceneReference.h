#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class FieldLoadContext;
}

namespace app {

// The scene that renders a wallpaper, by its content path ("scenes/WallpaperThemes/Ocean.json").
// Held by value inside a WallpaperItem; converts to its path.
class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(const std::string& path) { scenePath = path; }
    operator const std::string&() const { return scenePath; }

    // Serialisation hooks of the record; they have nothing to do at run time.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    // Whether a scene name can be cut out of the path: a "/" and a "." after the last one.
    static bool HasSceneName(const std::string& path);

private:
    std::string scenePath;
};

// Content form: {"scenePath": "scenes/WallpaperThemes/Ocean.json"}. A path that names no scene
// (no folder, or no extension after the last "/") is rejected, since the wallpaper could never be
// stored or loaded by name.
bool LoadField(SceneReference& out, const nlohmann::json& value, engine::FieldLoadContext& ctx);

}  // namespace app
