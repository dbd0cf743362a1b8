/*
 * Moves the object to the world point under the held pointer and switches a collider on with it.
 * Start settles which camera does the conversion, Update does the work on held frames, and
 * OnDisable is the one place here that switches the collider off.
 */
#include "app/runtime/FollowTouch.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace app {

PELLAR_COMPONENT(FollowTouch) {
    t.Field("mainCamera", &FollowTouch::mainCamera);
    t.Field("DistanceFromCamera", &FollowTouch::DistanceFromCamera);
    t.Field("colliderTarget", &FollowTouch::colliderTarget);
}

void FollowTouch::Start() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
}

void FollowTouch::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    // Without a camera or a collider there is nothing to follow or switch; the scene left them out.
    if (const engine::Camera* cam = mainCamera.Get()) {
        const engine::Vector2 p = engine::Input::MousePosition();
        GetTransform().SetPosition(cam->ScreenToWorldPoint({p.x, p.y, DistanceFromCamera}));
    }
    // Repeated on every held frame, so a collider that something else turned off comes back on
    // during the press.
    if (engine::Collider* c = colliderTarget.Get()) c->SetEnabled(true);
}

void FollowTouch::OnDisable() {
    if (engine::Collider* c = colliderTarget.Get()) c->SetEnabled(false);
}

}  // namespace app
