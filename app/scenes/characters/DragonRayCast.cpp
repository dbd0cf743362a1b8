/*
 * Each frame first picks a target from the held pointer, then takes one step of turning and moving
 * toward it. The two halves share the target, the wanted rotation and the moving flag, so a walk
 * goes on after the button is released.
 */
#include "app/scenes/characters/DragonRayCast.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace app {

void DragonRayCast::Update() {
    engine::Transform& t = GetTransform();
    const engine::Camera* cam = engine::Camera::Main();
    if (engine::Input::GetMouseButton(0) && cam) {
        const engine::Vector2 p = engine::Input::MousePosition();
        engine::RaycastHit hit;
        // Reach is measured from where the character is now, so holding the button can lead it on
        // beyond 3 units from its start. A farther hit leaves the current target in force.
        if (engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0.0f}), hit, RAY_LENGTH) &&
            engine::Mathf::Distance(hit.point, t.Position()) < REACH) {
            const engine::Vector3 at = t.Position();
            targetPosition = hit.point;
            // y is the character's height, not a difference: level for a character on the ground.
            lookAtTarget = {targetPosition.x - at.x, at.y, targetPosition.z - at.z};
            playerRot = engine::Quat::LookRotation(lookAtTarget);
            moving = true;
        }
    }
    if (!moving) return;
    const float dt = engine::Time::DeltaTime();
    t.SetRotation(engine::Quat::Slerp(t.Rotation(), playerRot, rotSpeed * dt));
    t.SetPosition(engine::Mathf::MoveTowards(t.Position(), targetPosition, speed * dt));
    // The exact comparison relies on the last step landing on the target itself. Turning stops
    // along with the walk.
    if (t.Position() == targetPosition) moving = false;
}

PELLAR_COMPONENT(DragonRayCast) {
    t.Field("rotSpeed", &DragonRayCast::rotSpeed);
    t.Field("speed", &DragonRayCast::speed);
}

}  // namespace app
