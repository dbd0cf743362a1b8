/*
 * Ties a target object and its collider to the held pointer. Start settles the camera and looks up
 * the collider once, and Update then works from those on every frame. A missing camera or collider
 * only drops its own step, while a missing target makes Update do nothing.
 */
#include "app/runtime/ActivateAndFollowCollider.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace app {

PELLAR_COMPONENT(ActivateAndFollowCollider) {
    t.Field("mainCamera", &ActivateAndFollowCollider::mainCamera);
    t.Field("DistanceFromCamera", &ActivateAndFollowCollider::DistanceFromCamera);
    t.Field("target", &ActivateAndFollowCollider::target);
}

void ActivateAndFollowCollider::Start() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    const char* message = nullptr;
    if (!target) {
        message = "Missing a target object to activate.";
    } else {
        targetCollider = target->GetComponent<engine::Collider>();
        if (!targetCollider) message = "The target object should have a Collider component";
    }
    // Logged in the editor only; elsewhere the component carries on silently with what it has.
    if (message && engine::Application::IsEditor()) engine::Log::Warning(message, GetSceneObject());
}

void ActivateAndFollowCollider::Update() {
    engine::SceneObject* t = target.Get();
    if (!t) return;
    engine::Collider* collider = targetCollider.Get();
    if (engine::Input::GetMouseButton(0)) {
        t->SetActive(true);
        if (const engine::Camera* cam = mainCamera.Get()) {
            const engine::Vector2 p = engine::Input::MousePosition();
            // The z given to the camera is the depth at which the pointer's screen position
            // becomes a world point.
            t->GetTransform().SetPosition(cam->ScreenToWorldPoint({p.x, p.y, DistanceFromCamera}));
        }
        // Switched on after the move, so it is enabled at the pointer's place and not where the
        // last touch ended.
        if (collider) collider->SetEnabled(true);
    } else {
        if (collider) collider->SetEnabled(false);
        t->SetActive(false);
    }
}

}  // namespace app
