#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// On the first physics collision of its object, blasts loose the "Destructible" bodies within radius
// (they stop being kinematic and take an explosion force) and switches itself off, so it blasts once.
// Off rather than removed: a thrown ball taken back for the next throw switches it on again instead of
// building a new one (collisions reach enabled components only).
class DWGDestroyer : public engine::Behaviour {
public:
    static constexpr const char* DESTRUCTIBLE_TAG = "Destructible";

    float radius = 2.0f;
    float force = 50.0f;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExplodeForce();
};

}  // namespace app
