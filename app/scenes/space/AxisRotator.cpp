/*
 * Turns its object a little each frame; Axis is not normalised, so its length counts: (0, 2, 0)
 * with smooth 5 gives 10 degrees a second.
 */
#include "app/scenes/space/AxisRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void AxisRotator::Update() { GetTransform().Rotate(Axis * (engine::Time::DeltaTime() * smooth), engine::Space::Self); }

PELLAR_COMPONENT(AxisRotator) {
    t.Field("Axis", &AxisRotator::Axis);
    t.Field("smooth", &AxisRotator::smooth);
}

}  // namespace app
