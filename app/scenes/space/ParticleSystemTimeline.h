#pragma once
#include "engine/anim/AnimationTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Ref.h"

namespace engine { class ParticleSystem; }

namespace app {

// Holds a particle system (and its children) still at a moment of its life, the same particles every
// run (seed 5); an animation that drives `particleTime` scrubs them back and forth.
class ParticleSystemTimeline : public engine::Behaviour, public engine::AnimationTarget {
public:
    static constexpr unsigned int SEED = 5;

    engine::Ref<engine::ParticleSystem> target;
    float StartTime = 1.0f;
    float particleTime = 1.0f;

    void Start() override;
    void Update() override;

    float CurrentTimeValue() const { return currentTimeValue; }

    int AnimatedPropertyIndex(std::string_view property) const override;
    float GetAnimatedProperty(int index) const override;
    void SetAnimatedProperty(int index, float value) override;

private:
    float currentTimeValue = 0.0f;
};

}  // namespace app
