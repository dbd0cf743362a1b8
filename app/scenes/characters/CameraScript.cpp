/*
 * Swings its object round a target from sideways mouse motion, straight from input to transform
 * each frame, with no smoothing.
 */
#include "app/scenes/characters/CameraScript.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace app {

void CameraScript::Update() {
    // Stored before the early return, so MouseClick() reports the button even when there is no
    // target.
    mouseClick = engine::Input::GetMouseButton(0);
    const engine::SceneObject* target = RotateTarget.Get();
    if (!mouseClick || !target) return;
    const engine::Transform& t = target->GetTransform();
    GetTransform().RotateAround(t.Position(), t.Up(), engine::Input::GetAxis("Mouse X") * cameraRotateSpeed);
}

PELLAR_COMPONENT(CameraScript) {
    t.Field("cameraRotateSpeed", &CameraScript::cameraRotateSpeed);
    t.Field("RotateTarget", &CameraScript::RotateTarget);
}

}  // namespace app
