/*
 * Hands out instances of a template and takes them back for reuse. Spawn and Preload both go
 * through Init, so a pool appears on first use. Each new instance gets a PoolMember pointing at
 * its pool, and Despawn follows that pointer back without needing the template.
 */
#include "app/runtime/SimplePool.h"

#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace app {

using engine::SceneObject;

SimplePool::PoolMap& SimplePool::Pools() {
    // The pools hold their templates, so no template's address is reused while its pool lives.
    return engine::EngineContext::Current().Part<PoolMap>();
}

// The quantity only reserves room and creates no instance. A negative one is raised to 0, since
// the cast would turn it into a huge size.
SimplePool::Pool::Pool(std::shared_ptr<SceneObject> t, int initialQty) : templateObject(std::move(t)) {
    inactive.reserve(static_cast<std::size_t>(std::max(initialQty, 0)));
}

SceneObject* SimplePool::Pool::Spawn(const engine::Vector3& pos, const engine::Quaternion& rot) {
    SceneObject* obj = nullptr;
    // Each pass either creates an instance or removes one entry, so the loop ends even when every
    // waiting reference is dead.
    while (!obj) {
        if (inactive.empty()) {
            obj = engine::Object::Instantiate(*templateObject);
            obj->GetTransform().SetPositionAndRotation(pos, rot);
            obj->name = templateObject->name + " (" + std::to_string(nextId++) + ")";
            // The raw pointer stays valid as the map grows, because the map holds each pool
            // through a unique_ptr.
            obj->AddComponent<PoolMember>()->myPool = this;
        } else {
            // An instance destroyed since (with its scene, or by other code) is skipped.
            obj = inactive.back().Get();
            inactive.pop_back();
        }
    }
    obj->GetTransform().SetPositionAndRotation(pos, rot);
    // Activated after placement, so a reused instance does not become active where it was last
    // despawned.
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(SceneObject* obj) {
    obj->SetActive(false);
    inactive.emplace_back(obj);
}

SimplePool::Pool* SimplePool::Find(const SceneObject* templateObject) {
    auto it = Pools().find(templateObject);
    return it == Pools().end() ? nullptr : it->second.get();
}

void SimplePool::Init(const std::shared_ptr<SceneObject>& templateObject, int qty) {
    // An existing pool is kept as it is, and a later qty is ignored.
    if (!templateObject || Find(templateObject.get())) return;
    Pools().emplace(templateObject.get(), std::make_unique<Pool>(templateObject, qty));
}

void SimplePool::Preload(const std::shared_ptr<SceneObject>& templateObject, int qty) {
    if (!templateObject) return;
    Init(templateObject, qty);
    std::vector<SceneObject*> made;
    made.reserve(static_cast<std::size_t>(std::max(qty, 0)));
    for (int i = 0; i < qty; ++i)
        made.push_back(Spawn(templateObject, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0)));
    // Despawning waits until all are spawned; otherwise each Spawn would take back the instance
    // just returned, and a qty of 3 could leave only one.
    for (SceneObject* o : made) Despawn(o);
}

SceneObject* SimplePool::Spawn(const std::shared_ptr<SceneObject>& templateObject, const engine::Vector3& pos,
                               const engine::Quaternion& rot) {
    if (!templateObject) return nullptr;
    // Guarantees that Find on the next line returns a pool.
    Init(templateObject, DEFAULT_POOL_SIZE);
    return Find(templateObject.get())->Spawn(pos, rot);
}

void SimplePool::Despawn(SceneObject* obj) {
    if (!obj) return;
    PoolMember* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Log::Info("Object '" + obj->name + "' wasn't spawned from a pool. Destroying it instead.", obj);
        engine::Object::Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj);
}

}  // namespace app
