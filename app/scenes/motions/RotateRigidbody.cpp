#include "app/scenes/motions/RotateRigidbody.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace app {

void RotateRigidbody::Update() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
    case engine::TouchPhase::Began: startPos = touch.position; break;
    case engine::TouchPhase::Moved:
        direction = touch.position - startPos;
        rotate = true;
        break;
    // A touch the system takes away ends the twist like a lifted finger.
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: rotate = false; break;
    default: break;
    }
}

void RotateRigidbody::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    if (!rotate || !body) return;
    // Inside a physics step the frame's time is the step.
    const float step = engine::Time::FixedDeltaTime();
    rotX = direction.x * step * strength;
    rotY = direction.y * step * strength;
    body->AddTorque({-rotY, -rotX, 0.0f});
}

PELLAR_COMPONENT(RotateRigidbody) {
    t.Field("rb", &RotateRigidbody::rb);
    t.Field("strength", &RotateRigidbody::strength);
}

}  // namespace app
