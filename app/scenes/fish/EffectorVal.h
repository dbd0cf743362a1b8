#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"

namespace app {

// Marks an influence point for the effector deformers and carries how far it reaches, how fast what it
// leaves springs back, whether the influence is turned inside out, and how it falls off with distance.
class EffectorVal : public engine::Behaviour {
public:
    float EffectorDistance = 3.0f;
    float EffectorRecoverySpeed = 10.0f;
    bool Inverted = false;
    engine::AnimationCurve FallOffCurve;

    void Start() override;
};

}  // namespace app
