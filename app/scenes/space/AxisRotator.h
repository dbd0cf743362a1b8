#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Turns its object in its own space by `Axis` × `smooth` Euler degrees a second, so a tilted body spins
// about its own tilted pole.
class AxisRotator : public engine::Behaviour {
public:
    engine::Vector3 Axis{0.0f};
    float smooth = 1.0f;

    void Update() override;
};

}  // namespace app
