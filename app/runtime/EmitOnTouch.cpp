/*
 * Turns screen touches into bursts of pooled particle effects. Start fills the pools and resets
 * the touch slots; each Update then marks which slots are held and places them in the world, runs
 * down the cooldowns, and lets the held slots that qualify emit. That order matters, since the
 * last step reads what the first two wrote.
 */
#include "app/runtime/EmitOnTouch.h"

#include <algorithm>

#include "app/runtime/SimplePool.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"

namespace app {

PELLAR_COMPONENT(EmitOnTouch) {
    t.Field("particles", &EmitOnTouch::particles);
    // Each pooled copy is a whole particle system made at start; more than fingers can ask for is waste.
    t.Field("ParticlesPoolSize", &EmitOnTouch::ParticlesPoolSize, {0, 256, "copies of each effect made ahead"});
    t.Field("CooldownAfterTouch", &EmitOnTouch::CooldownAfterTouch);
    t.Field("MinDistanceBetweenTouches", &EmitOnTouch::MinDistanceBetweenTouches);
    t.Field("MultiTouchEnabled", &EmitOnTouch::MultiTouchEnabled);
    t.Field("DistanceZ", &EmitOnTouch::DistanceZ);
}

void EmitOnTouch::Start() {
    const float inf = std::numeric_limits<float>::infinity();
    for (TouchInfo& t : touches) {
        t = TouchInfo{};
        // An infinite distance passes even an infinite MinDistanceBetweenTouches, so a slot's
        // first touch emits whatever its cooldown.
        t.lastPos = engine::Vector3(inf);
    }
    for (const auto& templateObject : particles) SimplePool::Preload(templateObject, ParticlesPoolSize);
}

void EmitOnTouch::Update() {
    // Slots beyond this frame's touch count are not visited below, so without this a lifted finger
    // would go on emitting.
    for (TouchInfo& t : touches) t.isActive = false;

    const engine::Camera* cam = engine::Camera::Main();
    const int n = std::min(engine::Input::TouchCount(), MAX_TOUCHES);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !MultiTouchEnabled) continue;
        TouchInfo& t = touches[static_cast<std::size_t>(i)];
        const engine::Vector2 p = engine::Input::GetTouch(i).position;
        t.isActive = true;
        t.screenPos = engine::Vector3(p.x, p.y, 0.0f);
        if (cam) t.worldPos = cam->ScreenToWorldPoint({p.x, p.y, DistanceZ});
    }

    const float dt = engine::Time::DeltaTime();
    // Released slots cool down too. From 0.3 with frames of 0.125 s the value runs 0.175, 0.05,
    // -0.075, so a resting finger emits again on the third frame.
    for (TouchInfo& t : touches)
        if (t.cooldown > 0) t.cooldown -= dt;

    for (TouchInfo& t : touches) {
        if (!t.isActive) continue;
        if (t.cooldown <= 0 || glm::distance(t.worldPos, t.lastPos) >= MinDistanceBetweenTouches) {
            Emit(t.worldPos);
            t.lastPos = t.worldPos;
            t.cooldown = CooldownAfterTouch;
        }
    }
}

void EmitOnTouch::Emit(const engine::Vector3& point) {
    const engine::Quaternion rotation = engine::Quat::Euler(90.0f, 0.0f, 0.0f);
    for (const auto& templateObject : particles) SimplePool::Spawn(templateObject, point, rotation);
}

}  // namespace app
