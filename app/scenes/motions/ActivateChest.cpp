/*
 * Update settles the open flag from a tap before it picks a pose, so the lid starts turning in the
 * same frame, and with canClose a tap in mid-swing sends it back from where it is.
 */
#include "app/scenes/motions/ActivateChest.h"

#include <cmath>

#include "app/scenes/motions/ObjectTap.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace app {

void ActivateChest::Start() {
    if (!lid || !lidOpen || !lidClose)
        engine::Log::Warning("ActivateChest: lid, lidOpen and lidClose must all be set", GetSceneObject());
}

void ActivateChest::Update() {
    // Without canClose a tap can only set the flag, so tapping an open chest changes nothing.
    if (ObjectTap::TappedThisFrame(GetSceneObject())) _open = canClose ? !_open : true;
    engine::SceneObject* l = lid.Get();
    engine::SceneObject* pose = _open ? lidOpen.Get() : lidClose.Get();
    if (!l || !pose) return;
    engine::Transform& t = l->GetTransform();
    const engine::Quaternion current = t.Rotation(), wanted = pose->GetTransform().Rotation();
    // Rotations within a hair of each other count as equal, or the lid would ease toward it forever.
    if (std::abs(glm::dot(current, wanted)) >= 1.0f - 1e-6f) return;
    // The step is a share of the turn still left: openSpeed 5 and a 0.02 s frame cover a tenth of
    // it, so the lid slows as it nears the pose.
    t.SetRotation(engine::Quat::Slerp(current, wanted, engine::Time::DeltaTime() * openSpeed));
}

PELLAR_COMPONENT(ActivateChest) {
    t.Field("lid", &ActivateChest::lid);
    t.Field("lidOpen", &ActivateChest::lidOpen);
    t.Field("lidClose", &ActivateChest::lidClose);
    t.Field("openSpeed", &ActivateChest::openSpeed);
    t.Field("canClose", &ActivateChest::canClose);
}

}  // namespace app
