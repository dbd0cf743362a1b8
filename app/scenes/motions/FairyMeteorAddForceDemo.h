#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace app {

// Throws a meteor once, before its first frame: the force `direction` × `strength` on its body.
class FairyMeteorAddForceDemo : public engine::Behaviour {
public:
    int strength = 0;
    engine::Vector3 direction{0.0f};

    void Start() override;
};

}  // namespace app
