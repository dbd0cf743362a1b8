#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace app {

// Puts its object back into its pool once the particle system on it (with its children) has died out.
class PooledParticleSystem : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> system;
    engine::Ref<engine::Renderer> particleRenderer;
};

}  // namespace app
