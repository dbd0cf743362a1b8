#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// On a press of the primary pointer, casts a ray from the main camera through it (100 units) and
// launches the rigid body it hits along that body's up direction with an impulse of force.
class ObjectClicker : public engine::Behaviour {
public:
    float force = 5.0f;

    static constexpr float RAY_LENGTH = 100.0f;

    void Update() override;
};

}  // namespace app
