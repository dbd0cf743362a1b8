/*
 * Turns the object's world position about the origin by a small yaw each frame.
 */
#include "app/scenes/motions/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace app {

void Rotate::Update() {
    engine::Transform& t = GetTransform();
    // Scaled by frame time: speed 90 and a 0.02 s frame turn 1.8 degrees.
    const engine::Quaternion turn = engine::Quat::Euler(0.0f, speed * engine::Time::DeltaTime(), 0.0f);
    t.SetPosition(engine::Quat::RotatePointAroundPivot(t.Position(), engine::Vector3(0.0f), turn));
}

PELLAR_COMPONENT(Rotate) { t.Field("speed", &Rotate::speed); }

}  // namespace app
