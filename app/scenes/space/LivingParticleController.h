#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystemRenderer;
class SceneObject;
}

namespace app {

// Tells the particle shader where the affector is ("_Affector", w = 0), so the particles near it
// light up and part as it passes.
class LivingParticleController : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> affector;

    void Start() override;
    void Update() override;

private:
    engine::ParticleSystemRenderer* particles = nullptr;
};

}  // namespace app
