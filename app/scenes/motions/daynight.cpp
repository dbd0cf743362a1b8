/*
 * Carries its object a frame-time-scaled step round the world origin, then aims it from the new
 * position, so LookAt has to come second.
 */
#include "app/scenes/motions/daynight.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void daynight::Update() {
    engine::Transform& t = GetTransform();
    const engine::Vector3 origin(0.0f);
    t.RotateAround(origin, engine::Vector3(1, 0, 0), DEGREES_PER_SECOND * engine::Time::DeltaTime());
    t.LookAt(origin);
}

PELLAR_COMPONENT(daynight) {}

}  // namespace app
