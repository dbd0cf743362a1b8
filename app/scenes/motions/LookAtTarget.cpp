#include "app/scenes/motions/LookAtTarget.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace app {

void LookAtTarget::Start() {
    if (target) return;
    engine::Log::Warning("LookAtTarget - missing target. Disabling.", GetSceneObject());
    SetEnabled(false);
}

void LookAtTarget::Update() {
    // A target destroyed later leaves the object facing its last way.
    if (const engine::SceneObject* t = target.Get()) GetTransform().LookAt(t->GetTransform().Position());
}

PELLAR_COMPONENT(LookAtTarget) { t.Field("target", &LookAtTarget::target); }

}  // namespace app
