/*
 * Each physics step fills the next slot of a ring of references with a new copy and destroys the
 * one it held, so a copy lasts at most 200 steps: 4 s at 0.02 s a step.
 */
#include "app/scenes/motions/SphereSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace app {

void SphereSpawner::FixedUpdate() {
    if (!MingieTemplate) return;
    engine::Ref<engine::SceneObject>& slot = spawned[static_cast<std::size_t>(next)];
    next = (next + 1) % MAX_ALIVE;
    if (engine::SceneObject* oldest = slot.Get()) engine::Object::Destroy(oldest);
    engine::SceneObject* drop = engine::Object::Instantiate(*MingieTemplate);
    drop->GetTransform().SetPositionAndRotation(GetTransform().Position(), engine::Quat::Identity());
    slot = drop;
}

PELLAR_COMPONENT(SphereSpawner) { t.Field("MingieTemplate", &SphereSpawner::MingieTemplate); }

}  // namespace app
