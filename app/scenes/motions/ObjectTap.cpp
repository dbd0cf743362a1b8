/*
 * Casts one ray from the main camera through the pointer on the frame of the press, and compares
 * what it hits with the given object.
 */
#include "app/scenes/motions/ObjectTap.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace app {

bool ObjectTap::TappedThisFrame(const engine::SceneObject* object) {
    if (!object || !engine::Input::GetMouseButtonDown(0)) return false;
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    const engine::Vector2 p = engine::Input::MousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0.0f}), hit, RAY_LENGTH)) return false;
    // The match is exact: a hit on a parent or child of the object does not count.
    return hit.transform && hit.transform->GetSceneObject() == object;
}

}  // namespace app
