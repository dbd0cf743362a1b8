#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Walks its object with the "Horizontal" and "Vertical" axes (arrow keys, a stick), in its own space.
class SuperSimpleMovement : public engine::Behaviour {
public:
    float movementSpeed = 3.0f;

    void Update() override;
};

}  // namespace app
