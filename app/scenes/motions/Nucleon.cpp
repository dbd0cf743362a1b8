/*
 * Applies a force to the body found in Awake on each physics step.
 */
#include "app/scenes/motions/Nucleon.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace app {

void Nucleon::Awake() {
    body = GetComponent<engine::Rigidbody>();
    if (!body) engine::Log::Warning("Nucleon: the object has no rigid body to pull", GetSceneObject());
}

void Nucleon::FixedUpdate() {
    // The minus turns the offset into a pull: at (0, 2, 0) with attractionForce 10 the force is
    // (0, -20, 0).
    if (body) body->AddForce(GetTransform().LocalPosition() * -attractionForce);
}

PELLAR_COMPONENT(Nucleon) { t.Field("attractionForce", &Nucleon::attractionForce); }

}  // namespace app
