#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// A fountain drop: when it is made, its body is thrown upward with a little random sideways push.
class Mingie : public engine::Behaviour {
public:
    float upForce = 1.0f;
    float sideForce = 0.1f;

    void Awake() override;
};

}  // namespace app
