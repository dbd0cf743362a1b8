/*
 * Turns its object by a frame-time-scaled angle, so the default speed of 10 completes a revolution
 * in 36 seconds.
 */
#include "app/scenes/space/HeavenlyBody.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void HeavenlyBody::Update() {
    GetTransform().Rotate(engine::Vector3(0.0f, speed * engine::Time::DeltaTime(), 0.0f), engine::Space::World);
}

PELLAR_COMPONENT(HeavenlyBody) { t.Field("speed", &HeavenlyBody::speed); }

}  // namespace app
