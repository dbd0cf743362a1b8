#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace app {

// Turns its object by `direction` × `speed` Euler degrees a second about the world axes.
class rotator : public engine::Behaviour {
public:
    float speed = 0.0f;
    engine::Vector3 direction{0.0f};

    void Update() override;
};

}  // namespace app
