/*
 * Moves and turns an object by a velocity handed in on each call, then passes the pace to its
 * animator.
 */
#include "engine/nav/WalkingCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace engine {

PELLAR_COMPONENT(WalkingCharacter) {
    t.Field("turnSpeed", &WalkingCharacter::turnSpeed);
    t.Field("walkSpeed", &WalkingCharacter::walkSpeed);
}

void WalkingCharacter::Move(const Vector3& velocity, bool /*crouch*/, bool /*jump*/) {
    lastVelocity = velocity;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    const float speed = glm::length(velocity);
    // Standing still keeps the current facing and avoids dividing by zero.
    if (speed > 1e-5f) {
        t.SetRotation(Quat::RotateTowards(t.Rotation(), Quat::LookRotation(velocity / speed), turnSpeed * dt));
        t.SetPosition(t.Position() + velocity * dt);
    }
    // Set at zero speed too, so the walk can settle. Speed 1 with walkSpeed 2 gives 0.5.
    if (Animator* animator = GetComponent<Animator>(); animator && animator->HasParameter("Forward"))
        animator->SetFloat("Forward", walkSpeed > 0.0f ? speed / walkSpeed : 0.0f);
}

}  // namespace engine
