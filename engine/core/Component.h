#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class RenderTexture;

// Per-frame hooks a component type overrides; the frame loop skips the others without a call.
enum ComponentHook : uint8_t {
    HookFixedUpdate = 1 << 0,
    HookUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
    HookPreRender = 1 << 3,
    HookGUI = 1 << 4,
    HookAll = 0x1F,
};
constexpr int HookCount = 5;

// Which hooks T overrides, found at compile time: a hook T does not declare (directly or through a
// base below Component) names Component's own member.
template <class T>
constexpr uint8_t HooksOf();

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
    // After each physics step, on the components of both objects: the other collider, or the contact.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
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
    int hookIndex[HookCount] = {-1, -1, -1, -1, -1};  // places in the engine's per-hook lists
    bool startQueued = false;
    uint8_t hooks = HookAll; // set from the concrete type when it is known

    template <class T> friend void SetHooksFor(Component&);
};

}  // namespace engine

#include <type_traits>

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= HookFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= HookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= HookLateUpdate;
    if (!std::is_same_v<decltype(&T::OnPreRender), void (Component::*)()>) h |= HookPreRender;
    if (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) h |= HookGUI;
    return h;
}

template <class T>
void SetHooksFor(Component& c) {
    c.hooks = HooksOf<T>();
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
}  // namespace engine
