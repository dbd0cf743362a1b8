#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: it owns its root objects. Its name is the scene file's name without extension;
// its build index is its position in the build list (-1 for scenes made at run time).
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // Takes a detached object as a root; it gets its engine calls (Awake, OnEnable) at once.
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
    // Takes a root without activating it: a loader adds every root first, then calls ActivateAll.
    SceneObject* AddRootSilently(std::unique_ptr<SceneObject> object);
    void ActivateAll();
    // An object by its path of names from a root: "Canvas/ScreenPrepare".
    SceneObject* Find(std::string_view path) const;
    // The first object with that name, depth first (active ones preferred when activeOnly).
    SceneObject* FindByName(std::string_view name, bool activeOnly = false) const;
    // First active object with that tag, depth first in order of the roots.
    SceneObject* FindByTag(std::string_view tag) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    std::string name;
    std::string path;
    int buildIndex;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace engine
