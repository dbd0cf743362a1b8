#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace app {

// A sun on a day's round: orbits the world origin about the world right axis, 10 degrees a second,
// always facing the origin, so a directional light on it sweeps the scene from dawn to dusk.
class daynight : public engine::Behaviour {
public:
    static constexpr float DEGREES_PER_SECOND = -10.0f;

    void Update() override;
};

}  // namespace app
