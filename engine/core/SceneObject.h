#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// An object of a scene: name, tag, active flag, transform, components and owned children.
// A scene owns its root objects; an object owns its children and its components.
// An object that belongs to no scene is a template (or one being built): it gets no engine calls
// until it is attached to a scene. Main thread only.
class SceneObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A new, active, empty object under parent, or a root of the active scene.
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    SceneObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // The list this object sits in: its parent's children, or its scene's roots.
    const std::vector<std::unique_ptr<SceneObject>>& RootSiblings() const;
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Adds a detached object (a template copy, a loaded object) as a child; it activates if this one is active.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    Scene* GetScene() const { return scene; }
    // Path of names from the root, "Canvas/ScreenPrepare".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool IsDestroyPending() const { return destroyPending; }

    template <class T> T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class ObjectCopier;

    void SetSceneRecursive(Scene* s);
    void RefreshActive();
    void Activate();
    void Deactivate();
    void MarkDestroyPending();
    std::unique_ptr<SceneObject> DetachFromOwner();

    Transform transform{this};
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyPending = false;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* SceneObject::AddComponent() {
    auto c = std::make_unique<T>();
    SetHooksFor<T>(*c);
    return static_cast<T*>(AddComponent(std::move(c)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && scene) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && scene) return;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
