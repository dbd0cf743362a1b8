/*
 * Scales the turn by the frame time: direction (0, 1, 0) with speed 90 turns 1.8 degrees in a 0.02
 * s frame.
 */
#include "app/scenes/motions/rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void rotator::Update() { GetTransform().Rotate(direction * (engine::Time::DeltaTime() * speed), engine::Space::World); }

PELLAR_COMPONENT(rotator) {
    t.Field("speed", &rotator::speed);
    t.Field("direction", &rotator::direction);
}

}  // namespace app
