#pragma once
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/particles/Particle.h"

namespace engine {
class Camera;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace app {

// A colour wave through a particle system: a press starts a ring around the touch point whose outer
// radius grows and inner radius shrinks over their durations; every frame of the effect each live
// particle inside the ring takes its colour from the gradient by its distance, every other one
// colorDefault. A press while the wave runs is ignored.
class ParticleController : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particleSys;
    engine::Ref<engine::SceneObject> touchZone;  // editor lines only
    bool ignoreZ = true;
    float outerRadiusStart = 0.0f;
    float outerRadiusEnd = 1.0f;
    float outerRadiusDuration = 1.0f;
    float innerRadiusStart = 1.0f;
    float innerRadiusEnd = 0.0f;
    float innerRadiusDuration = 1.5f;
    engine::Gradient gradientOnTouch;
    engine::Color32 colorDefault{255, 255, 255, 255};

    bool IsTouchDetected() const { return isTouchDetected; }
    const engine::Vector3& TouchPosition() const { return touchPosition; }
    // This frame's ring radii (after LateUpdate).
    float OuterRadius() const { return outerRadius; }
    float InnerRadius() const { return innerRadius; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<engine::Particle> particles;
    engine::Ref<engine::Camera> mainCamera;
    float outerRadiusLerpFactor = 0.0f;
    float innerRadiusLerpFactor = 0.0f;
    engine::Vector3 touchPosition{0.0f};
    bool isTouchDetected = false;
    float outerRadius = 0.0f;
    float innerRadius = 0.0f;
};

}  // namespace app
