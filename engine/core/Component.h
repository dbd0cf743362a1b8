#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class RenderTexture;

// Base of everything attached to a scene object. The engine calls the hooks at the moments written
// in Engine.h. Copies (Instantiate) start a fresh lifecycle on their new object.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject* GetSceneObject() const { return owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    // True between OnEnable and OnDisable: the component is enabled and its object active.
    bool IsActiveAndEnabled() const { return enabledCalled; }
    virtual bool IsEnabledSelf() const { return true; }
    bool HasStarted() const { return started; }
    bool IsDestroyPending() const { return destroyPending; }

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // After every LateUpdate of the frame, just before cameras render.
    virtual void OnPreRender() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    // Called by a camera on components of its own object after it rendered into source; the
    // component writes destination. Return false when it does not process images.
    virtual bool OnRenderImage(RenderTexture* /*source*/, RenderTexture* /*destination*/) { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;
    friend class ObjectCopier;

    SceneObject* owner = nullptr;
    bool awoken = false;
    bool enabledCalled = false;
    bool started = false;
    bool destroyPending = false;
    bool destroyed = false;  // OnDestroy ran
    int engineIndex = -1;    // place in the engine's component list
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
}  // namespace engine
