/*
 * Recolours particles in a ring that changes size around a touched point. Update catches a press
 * and fixes the centre, and LateUpdate then advances the two radii each frame and rewrites the
 * particles' colours until both have reached their end. isTouchDetected links the two: while it is
 * set, further presses are ignored.
 */
#include "app/runtime/ParticleController.h"

#include <algorithm>

#include "app/core/Utils.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"

namespace app {

PELLAR_COMPONENT(ParticleController) {
    t.Field("particleSys", &ParticleController::particleSys);
    t.Field("touchZone", &ParticleController::touchZone);
    t.Field("ignoreZ", &ParticleController::ignoreZ);
    t.Field("outerRadiusStart", &ParticleController::outerRadiusStart);
    t.Field("outerRadiusEnd", &ParticleController::outerRadiusEnd);
    t.Field("outerRadiusDuration", &ParticleController::outerRadiusDuration);
    t.Field("innerRadiusStart", &ParticleController::innerRadiusStart);
    t.Field("innerRadiusEnd", &ParticleController::innerRadiusEnd);
    t.Field("innerRadiusDuration", &ParticleController::innerRadiusDuration);
    t.Field("gradientOnTouch", &ParticleController::gradientOnTouch);
    t.Field("colorDefault", &ParticleController::colorDefault);
}

namespace {
// Fast at first and slowing toward the end: half the time gives 0.75, so a radius going from 0 to
// 10 is already at 7.5.
float Ease(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void ParticleController::Start() {
    mainCamera = engine::Camera::Main();
    if (const engine::ParticleSystem* ps = particleSys.Get())
        particles.resize(static_cast<std::size_t>(std::max(ps->main.maxParticles, 0)));
}

void ParticleController::Update() {
    if (isTouchDetected || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Camera* cam = mainCamera.Get();
    const engine::ParticleSystem* ps = particleSys.Get();
    // Comes before the flag is set, so a press without a camera or particle system starts no ring.
    if (!cam || !ps) return;
    isTouchDetected = true;
    const engine::Vector2 p = engine::Input::MousePosition();
    // The distance is taken along world z alone: a camera at z -10 and a system at z 0 give a
    // depth of 10.
    const float depth = ps->GetTransform().Position().z - cam->GetTransform().Position().z;
    touchPosition = Utils::ScreenToWorldPoint(*cam, {p.x, p.y, 0.0f}, depth);
}

void ParticleController::LateUpdate() {
    if (engine::Gizmos::Enabled())
        if (const engine::SceneObject* zone = touchZone.Get()) {
            // Editor lines: where the ring ends, inside and out.
            const engine::Vector3 at = zone->GetTransform().Position();
            engine::Gizmos::SetColor(engine::Color(0.4f, 1.0f, 0.6f, 1.0f));
            engine::Gizmos::DrawWireSphere(at, innerRadiusEnd);
            engine::Gizmos::DrawWireSphere(at, outerRadiusEnd);
        }
    if (!isTouchDetected) return;
    // Tested before the factors advance, so the frame that brings both to 1 still colours the
    // particles at the final radii, and the reset follows a frame later.
    if (outerRadiusLerpFactor >= 1.0f && innerRadiusLerpFactor >= 1.0f) {
        outerRadiusLerpFactor = innerRadiusLerpFactor = 0.0f;
        isTouchDetected = false;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // Each radius has its own duration. The one that finishes first is held at its end value by
    // the clamp until the other arrives.
    outerRadiusLerpFactor = std::clamp(outerRadiusLerpFactor + dt / outerRadiusDuration, 0.0f, 1.0f);
    innerRadiusLerpFactor = std::clamp(innerRadiusLerpFactor + dt / innerRadiusDuration, 0.0f, 1.0f);
    outerRadius = outerRadiusStart + (outerRadiusEnd - outerRadiusStart) * Ease(outerRadiusLerpFactor);
    innerRadius = innerRadiusStart + (innerRadiusEnd - innerRadiusStart) * Ease(innerRadiusLerpFactor);

    engine::ParticleSystem* ps = particleSys.Get();
    if (!ps) return;
    const int n = ps->GetParticles(particles);
    engine::Vector3 centre = touchPosition;
    // Flattening the centre here and each particle below makes the distance a purely x and y one,
    // so depth does not move particles out of the ring.
    if (ignoreZ) centre.z = 0.0f;
    for (int i = 0; i < n; ++i) {
        engine::Particle& particle = particles[static_cast<std::size_t>(i)];
        engine::Vector3 at = particle.position;
        if (ignoreZ) at.z = 0.0f;
        const float d = glm::distance(centre, at);
        if (innerRadius < d && d < outerRadius) {
            // Measured against the fixed start and end of the outer radius, not its current size,
            // so a particle that stays at one distance keeps one gradient colour while the ring
            // passes over it.
            const float t = Utils::Remap(d, outerRadiusStart, outerRadiusEnd, 0.0f, 1.0f);
            particle.startColor = engine::Color32::FromColor(gradientOnTouch.Evaluate(t));
        } else {
            // Everything outside the ring is set to this on each frame of the effect, replacing
            // whatever start colour the particle had.
            particle.startColor = colorDefault;
        }
    }
    ps->SetParticles(particles, n);
}

}  // namespace app
