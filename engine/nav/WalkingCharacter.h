#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/math/Vector.h"

namespace engine {

// A character that walks where it is told: Move turns it toward the velocity at `turnSpeed` and
// carries it along, and tells its animator (when it has one) how fast it goes through the float
// parameter "Forward" (0 standing, 1 at `walkSpeed`). Crouching and jumping are not modelled.
class WalkingCharacter : public Behaviour {
public:
    float turnSpeed = 360.0f;  // degrees a second
    float walkSpeed = 2.0f;

    void Move(const Vector3& velocity, bool crouch, bool jump);
    const Vector3& LastVelocity() const { return lastVelocity; }

private:
    Vector3 lastVelocity{0.0f};
};

}  // namespace engine
