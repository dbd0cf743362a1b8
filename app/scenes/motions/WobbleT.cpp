/*
 * Turns a container's motion into two shader values that swing like a liquid surface. Each Update
 * first lets the stored amplitudes decay, then writes amplitude times sine to the material, and
 * only then measures the motion and adds it to the amplitudes, so a movement shows from the
 * following frame on.
 */
#include "app/scenes/motions/WobbleT.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace app {

void WobbleT::Start() {
    target = GetComponent<engine::Renderer>();
    if (!target) engine::Log::Warning("WobbleT: the object has no renderer whose liquid could wobble", GetSceneObject());
    // Measured from where the container stands, so the first frame does not read a jump from the origin.
    lastPos = GetTransform().Position();
    lastRot = GetTransform().EulerAngles();
}

void WobbleT::Update() {
    const float dt = engine::Time::DeltaTime();
    // A paused frame has no speed to measure (and must not divide by zero).
    if (dt <= 0.0f) return;
    using engine::Mathf;
    time += dt;
    // Takes away the share dt × Recovery: with a 0.02 s frame and Recovery 1 the amplitude loses 2
    // percent.
    wobbleAmountToAddX = Mathf::Lerp(wobbleAmountToAddX, 0.0f, dt * Recovery);
    wobbleAmountToAddZ = Mathf::Lerp(wobbleAmountToAddZ, 0.0f, dt * Recovery);

    pulse = 2.0f * Mathf::PI * WobbleSpeed;
    wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
    wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);
    if (target) {
        if (engine::Material* m = target->GetMaterial()) {
            m->SetFloat("_WobbleX", wobbleAmountX);
            m->SetFloat("_WobbleZ", wobbleAmountZ);
        }
    }

    const engine::Transform& t = GetTransform();
    const engine::Vector3 position = t.Position(), euler = t.EulerAngles();
    // Old minus new position, so the velocity points against the container's movement.
    velocity = (lastPos - position) / dt;
    angularVelocity = euler - lastRot;
    // The clamp limits what one frame adds, not the sum. With MaxWobble 0.03 a combined speed of
    // 0.5 adds 0.015, and anything above 1 adds 0.03.
    wobbleAmountToAddX += Mathf::Clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += Mathf::Clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = position;
    lastRot = euler;
}

PELLAR_COMPONENT(WobbleT) {
    t.Field("MaxWobble", &WobbleT::MaxWobble);
    t.Field("WobbleSpeed", &WobbleT::WobbleSpeed);
    t.Field("Recovery", &WobbleT::Recovery);
}

}  // namespace app
