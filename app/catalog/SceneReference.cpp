/*
 * Loads a scene path from content and accepts it only if a scene name can be cut out of it; a
 * rejected value leaves out unchanged.
 */
#include "app/catalog/SceneReference.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoadContext.h"

namespace app {

bool SceneReference::HasSceneName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    size_t dot = path.rfind('.');
    // In "a/B.json" the slash is at 1 and the dot at 3, which passes; in "a/.json" the dot is at
    // 2, so the name would be empty and the path fails.
    return dot != std::string::npos && dot > slash + 1;
}

bool LoadField(SceneReference& out, const nlohmann::json& value, engine::FieldLoadContext& ctx) {
    if (!value.is_object() || value.size() != 1 || !value.contains("scenePath") || !value["scenePath"].is_string()) {
        ctx.Fail("expected {\"scenePath\": \"folder/Name.json\"}");
        return false;
    }
    std::string path = value["scenePath"].get<std::string>();
    if (!SceneReference::HasSceneName(path)) {
        ctx.Fail("expected a scene path with a folder and a file name with its extension (\"folder/Name.json\")");
        return false;
    }
    out.SetScenePath(path);
    return true;
}

}  // namespace app
