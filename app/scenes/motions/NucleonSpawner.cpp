/*
 * Adds up physics time and, when an interval is full, puts a copy of a random template into the
 * next slot of a ring of references. The index walks round the ring, so a slot that comes up again
 * holds the oldest copy.
 */
#include "app/scenes/motions/NucleonSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void NucleonSpawner::FixedUpdate() {
    // Inside a physics step the frame's time is the step.
    timeSinceLastSpawn += engine::Time::FixedDeltaTime();
    if (timeSinceLastSpawn < timeBetweenSpawns) return;
    // Subtracting keeps the remainder: with 0.02 s steps and a 0.05 s interval, the 0.06 reached
    // leaves 0.01 toward the next spawn.
    timeSinceLastSpawn -= timeBetweenSpawns;
    if (nucleonTemplates.empty()) return;
    const auto& chosen = nucleonTemplates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(nucleonTemplates.size())))];
    if (!chosen) return;
    engine::Ref<engine::SceneObject>& slot = spawned[static_cast<std::size_t>(next)];
    next = (next + 1) % MAX_NUCLEONS;
    // A copy already destroyed elsewhere leaves the reference empty and is skipped.
    if (engine::SceneObject* oldest = slot.Get()) engine::Object::Destroy(oldest);
    engine::SceneObject* n = engine::Object::Instantiate(*chosen, GetSceneObject());
    n->GetTransform().SetLocalPosition(engine::Random::OnUnitSphere() * spawnDistance);
    slot = n;
}

PELLAR_COMPONENT(NucleonSpawner) {
    t.Field("timeBetweenSpawns", &NucleonSpawner::timeBetweenSpawns);
    t.Field("spawnDistance", &NucleonSpawner::spawnDistance);
    t.Field("nucleonTemplates", &NucleonSpawner::nucleonTemplates);
}

}  // namespace app
