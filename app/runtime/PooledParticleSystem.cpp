/*
 * Looks up the particle system and renderer beside it once, then polls both every frame to decide
 * when SimplePool gets the object back.
 */
#include "app/runtime/PooledParticleSystem.h"

#include "app/runtime/SimplePool.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace app {

PELLAR_COMPONENT(PooledParticleSystem) {}

void PooledParticleSystem::Start() {
    system = GetComponent<engine::ParticleSystem>();
    particleRenderer = GetComponent<engine::Renderer>();
}

void PooledParticleSystem::Update() {
    const engine::ParticleSystem* ps = system.Get();
    const engine::Renderer* r = particleRenderer.Get();
    // An enabled renderer is required too: with it off, a finished system keeps its object.
    if (ps && !ps->IsAlive(true) && r && r->Enabled()) SimplePool::Despawn(GetSceneObject());
}

}  // namespace app
