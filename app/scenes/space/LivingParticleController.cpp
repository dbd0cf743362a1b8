/*
 * Copies the affector's position into the particle material every frame. Start looks the particle
 * renderer up once and warns about whatever is missing, but Update makes its own checks.
 */
#include "app/scenes/space/LivingParticleController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"

namespace app {

void LivingParticleController::Start() {
    particles = GetComponent<engine::ParticleSystemRenderer>();
    if (!particles) engine::Log::Warning("LivingParticleController: the object has no particle renderer", GetSceneObject());
    if (!affector) engine::Log::Warning("LivingParticleController: no affector", GetSceneObject());
}

void LivingParticleController::Update() {
    // Resolved from the reference on each frame; while there is no affector nothing is written,
    // and the material keeps the last position it was given.
    engine::SceneObject* a = affector.Get();
    if (!particles || !a) return;
    engine::Material* m = particles->GetMaterial();
    if (!m) return;
    const engine::Vector3 p = a->GetTransform().Position();
    m->SetVector("_Affector", glm::vec4(p, 0.0f));
}

PELLAR_COMPONENT(LivingParticleController) { t.Field("affector", &LivingParticleController::affector); }

}  // namespace app
