#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Carries its object round the world origin about the vertical: an orbit, `speed` degrees a second.
// Only the position moves; the object keeps its own orientation.
class Rotate : public engine::Behaviour {
public:
    float speed = 1.0f;

    void Update() override;
};

}  // namespace app
