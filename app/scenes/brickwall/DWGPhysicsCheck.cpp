/*
 * Adds up fixed steps while the body sleeps; one step awake clears the sum, so only unbroken sleep
 * freezes the brick.
 */
#include "app/scenes/brickwall/DWGPhysicsCheck.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace app {

PELLAR_COMPONENT(DWGPhysicsCheck) {}

void DWGPhysicsCheck::Start() { body = GetComponent<engine::Rigidbody>(); }

void DWGPhysicsCheck::FixedUpdate() {
    if (!body) return;
    if (body->IsSleeping()) {
        // Already frozen: nothing to count until the body is seen awake again.
        if (sleeping) return;
        timer += engine::Time::FixedDeltaTime();
        if (timer > FREEZE_AFTER) {
            body->SetIsKinematic(true);
            sleeping = true;
            timer = 0.0f;
        }
        return;
    }
    sleeping = false;
    timer = 0.0f;
}

}  // namespace app
