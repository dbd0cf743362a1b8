/*
 * Gives a push to the rigid body under a fresh press. Update leaves early at each thing that can
 * be absent: the press, the camera, a hit, or a body on the object hit.
 */
#include "app/runtime/ObjectClicker.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace app {

PELLAR_COMPONENT(ObjectClicker) { t.Field("force", &ObjectClicker::force); }

void ObjectClicker::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vector2 p = engine::Input::MousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0.0f}), hit, RAY_LENGTH)) return;
    engine::SceneObject* o = hit.transform ? hit.transform->GetSceneObject() : nullptr;
    engine::Rigidbody* body = o ? o->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return;
    engine::Log::Info(o->name, o);
    // Up is the body's own direction, so a body lying on its side is pushed sideways. As an
    // impulse the push depends on mass: a force of 5 adds a speed of 2.5 to a mass of 2.
    body->AddForce(body->GetTransform().Up() * force, engine::ForceMode::Impulse);
}

}  // namespace app
