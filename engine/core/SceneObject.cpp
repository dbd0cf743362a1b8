/*
 * Maintains the tree of scene objects and turns changes to it into engine activation calls.
 * Ownership moves as unique_ptr between children lists and scene roots, while the raw parent and
 * scene pointers are updated alongside. AddChild, SetParent and SetActive lead to RefreshActive,
 * which recomputes activeInHierarchy and, when it flips, goes through the components and then the
 * children. A child reads its parent's flag, so the parent's has to be settled first.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children.clear();
    components.clear();
}

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(name);
    // With a parent the scene manager isn't consulted: the object takes the parent's scene, which
    // is null inside a template.
    if (parent) return parent->AddChild(std::move(object));
    SceneManager* sm = SceneManager::Current();
    if (!sm) {
        Log::Error("SceneObject::Create(\"" + name + "\"): no engine is running");
        return nullptr;
    }
    return sm->GetActiveScene()->AddRoot(std::move(object));
}

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::RootSiblings() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::unique_ptr<SceneObject>> none;
    if (parent) return parent->children;
    return scene ? scene->roots : none;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

// Takes this object out of the list that owns it. The caller then holds the sole ownership, so
// dropping the result deletes this object. Null when it sits in no list.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    std::vector<std::unique_ptr<SceneObject>>* list = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise delete this object along with its
            // slot.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list->erase(it);
            parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* c = child.get();
    c->parent = this;
    c->SetSceneRecursive(scene);
    c->transform.MarkChanged();
    children.push_back(std::move(child));
    if (scene) c->RefreshActive();
    return c;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // Walks up from the new parent: meeting this object on the way would make the subtree own
    // itself.
    for (SceneObject* p = newParent; p; p = p->parent)
        if (p == this) {
            Log::Error("SetParent: \"" + name + "\" cannot become a child of its own descendant", this);
            return;
        }
    // Read before detaching, because world values are composed through the old parent chain.
    Vector3 worldPos = transform.Position();
    Quaternion worldRot = transform.Rotation();
    Vector3 worldScale = transform.LossyScale();
    Scene* targetScene = newParent ? newParent->scene : scene;
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (!owned) return;
    if (newParent) {
        parent = newParent;
        SetSceneRecursive(newParent->scene);
        newParent->children.push_back(std::move(owned));
    } else if (targetScene) {
        targetScene->AddRootSilently(std::move(owned));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->transform.LossyScale() : Vector3(1.0f);
        Vector3 s = worldScale;
        // A world scale of 6 under a parent scale of 2 gives a local 3, and 2 * 3 is 6 again. An
        // axis where the parent is 0 keeps the world value, avoiding a division by zero.
        for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        transform.SetLocalScale(s);
    }
    // Needed when the world position doesn't stay, as no setter has marked the subtree then.
    transform.MarkChanged();
    RefreshActive();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // The parent's flag already covers its own ancestors, so looking one level up is enough.
    bool want = scene && activeSelf && !destroyPending && (!parent || parent->activeInHierarchy);
    if (want == activeInHierarchy) return;
    // Stored before the calls below, since the children compare against it and a hook may call
    // SetActive again.
    activeInHierarchy = want;
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (want) Activate();
    else Deactivate();
}

void SceneObject::Activate() {
    Engine* engine = Engine::Current();
    // Indexed, with the size read on each pass, so a hook that adds a component doesn't invalidate
    // the loop.
    for (size_t i = 0; i < components.size(); ++i) {
        engine->ActivateComponent(components[i].get());
        if (!activeInHierarchy) return;  // an Awake or OnEnable switched the object off again
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive();
}

void SceneObject::Deactivate() {
    Engine* engine = Engine::Current();
    for (size_t i = 0; i < components.size(); ++i) engine->DeactivateComponent(components[i].get());
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive();
}

// Only sets flags; objects switch off when RefreshActive next runs on them.
void SceneObject::MarkDestroyPending() {
    destroyPending = true;
    for (auto& c : children) c->MarkDestroyPending();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    // Stored before activation, so GetComponent already finds it from its own hooks.
    components.push_back(std::move(component));
    if (activeInHierarchy)
        if (Engine* engine = Engine::Current()) engine->ActivateComponent(c);
    return c;
}

void Object::Destroy(Object* object) {
    Engine* engine = Engine::Current();
    if (!object || !engine) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) engine->QueueDestroy(o);
    else if (auto* c = dynamic_cast<Component*>(object)) engine->QueueDestroy(c);
}

}  // namespace engine
