/*
 * Pushes the object's own rigid body a single time from Start, or logs a warning when there is
 * none.
 */
#include "app/scenes/motions/FairyMeteorAddForceDemo.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace app {

void FairyMeteorAddForceDemo::Start() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::Log::Warning("FairyMeteorAddForceDemo: the object has no rigid body to throw", GetSceneObject());
        return;
    }
    // The length of direction counts too, since it is not normalized here: (0, 0, 2) with strength
    // 10 gives (0, 0, 20).
    body->AddForce(direction * static_cast<float>(strength));
}

PELLAR_COMPONENT(FairyMeteorAddForceDemo) {
    t.Field("strength", &FairyMeteorAddForceDemo::strength);
    t.Field("direction", &FairyMeteorAddForceDemo::direction);
}

}  // namespace app
