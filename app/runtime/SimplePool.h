#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class SceneObject;
}

namespace app {

// Object pools keyed by template, for the whole run of the app (the running engine's: a new engine
// starts with none, and the pools and their templates go with the engine): spawning takes an inactive instance
// when the template's pool has one and makes a new one only when it is empty; despawning puts an
// instance back, inactive. Instances belong to the scene they live in; a pool only keeps references
// to its inactive ones, and skips those that have been destroyed since. Main thread only.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool {
    public:
        Pool(std::shared_ptr<engine::SceneObject> templateObject, int initialQty);
        engine::SceneObject* Spawn(const engine::Vector3& pos, const engine::Quaternion& rot);
        void Despawn(engine::SceneObject* obj);
        int InactiveCount() const { return static_cast<int>(inactive.size()); }
        int NextId() const { return nextId; }

    private:
        std::shared_ptr<engine::SceneObject> templateObject;
        std::vector<engine::Ref<engine::SceneObject>> inactive;  // a stack
        int nextId = 1;
    };

    // Added to every instance a pool makes: the pool it goes back to.
    class PoolMember : public engine::Component {
    public:
        Pool* myPool = nullptr;
    };

    static void Init(const std::shared_ptr<engine::SceneObject>& templateObject, int qty);
    // Afterwards at least qty inactive instances of the template wait in its pool.
    static void Preload(const std::shared_ptr<engine::SceneObject>& templateObject, int qty);
    static engine::SceneObject* Spawn(const std::shared_ptr<engine::SceneObject>& templateObject,
                                      const engine::Vector3& pos, const engine::Quaternion& rot);
    // Back to its pool, or destroyed (with a line saying so) when no pool made it.
    static void Despawn(engine::SceneObject* obj);
    // The template's pool, or null when it has none yet.
    static Pool* Find(const engine::SceneObject* templateObject);

private:
    using PoolMap = std::map<const engine::SceneObject*, std::unique_ptr<Pool>>;
    static PoolMap& Pools();
};

}  // namespace app
