/*
 * Owns the root objects of one scene, wakes them and searches their trees. Adding a root first
 * ties the object and its children to the scene and only then, in AddRoot or ActivateAll,
 * refreshes their active state. The searches return plain pointers; the scene keeps ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string n, std::string p, int index) : name(std::move(n)), path(std::move(p)), buildIndex(index) {}

// Defined here because destroying the roots needs the full SceneObject type, which the header only
// declares.
Scene::~Scene() = default;

SceneObject* Scene::AddRootSilently(std::unique_ptr<SceneObject> object) {
    SceneObject* o = object.get();
    o->parent = nullptr;
    o->SetSceneRecursive(this);
    roots.push_back(std::move(object));
    return o;
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* o = AddRootSilently(std::move(object));
    o->RefreshActive();
    return o;
}

// Roots added during the walk are not in the copy; AddRoot refreshes those itself.
void Scene::ActivateAll() {
    // A root may leave this scene while it wakes (DontDestroyOnLoad), which would shift the list
    // under an index and skip the next root: walk a copy. Destroys are deferred, so all stay alive.
    std::vector<SceneObject*> waking;
    waking.reserve(roots.size());
    for (const auto& r : roots) waking.push_back(r.get());
    for (SceneObject* o : waking) o->RefreshActive();
}

// "Canvas/ScreenPrepare" looks for a root "Canvas", then asks its transform for "ScreenPrepare".
// If that fails, the next root of the same name is tried. Inactive objects are found too.
SceneObject* Scene::Find(std::string_view p) const {
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (const auto& r : roots) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->GetTransform().Find(p.substr(slash + 1))) return t->GetSceneObject();
    }
    return nullptr;
}

namespace {
// Tests an object before its children. One that is passed over still has its children searched.
SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name, bool activeOnly) {
    for (const auto& o : list) {
        if (o->name == name && (!activeOnly || o->ActiveInHierarchy()) && !o->IsDestroyPending()) return o.get();
        if (SceneObject* found = FindIn(o->Children(), name, activeOnly)) return found;
    }
    return nullptr;
}
SceneObject* FindTagged(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view tag) {
    for (const auto& o : list) {
        if (o->tag == tag && o->ActiveInHierarchy() && !o->IsDestroyPending()) return o.get();
        if (SceneObject* found = FindTagged(o->Children(), tag)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::FindByName(std::string_view n, bool activeOnly) const { return FindIn(roots, n, activeOnly); }

SceneObject* Scene::FindByTag(std::string_view tag) const { return FindTagged(roots, tag); }

}  // namespace engine
