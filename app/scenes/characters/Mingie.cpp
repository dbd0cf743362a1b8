/*
 * Gives the body one random starting velocity on waking and then leaves it to the physics; without
 * a body it only warns.
 */
#include "app/scenes/characters/Mingie.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace app {

void Mingie::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::Log::Warning("Mingie: the object has no rigid body to throw", GetSceneObject());
        return;
    }
    using engine::Random;
    const float x = Random::Range(-sideForce, sideForce);
    // Half of upForce is the least lift: with 1 the drop starts upward at 0.5 to 1, while sideways
    // it may go either way.
    const float y = Random::Range(upForce * 0.5f, upForce);
    const float z = Random::Range(-sideForce, sideForce);
    body->SetVelocity({x, y, z});
}

PELLAR_COMPONENT(Mingie) {
    t.Field("upForce", &Mingie::upForce);
    t.Field("sideForce", &Mingie::sideForce);
}

}  // namespace app
