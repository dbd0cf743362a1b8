#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// Spins its object about the world's vertical, `speed` degrees a second: a planet turning under a tilted
// axis keeps the tilt, the surface slides past.
class HeavenlyBody : public engine::Behaviour {
public:
    float speed = 10.0f;

    void Update() override;
};

}  // namespace app
