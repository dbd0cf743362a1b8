/*
 * Mirrors the main camera's position across the world plane z = 0 and renders the probe from
 * there.
 */
#include "app/scenes/effects/RealtimeReflection1.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"

namespace app {

void RealtimeReflection1::Start() {
    probe = GetComponent<engine::ReflectionProbe>();
    if (!probe) engine::Log::Warning("RealtimeReflection1: the object has no reflection probe", GetSceneObject());
}

void RealtimeReflection1::Update() {
    // Looked up again each frame, so a change of main camera is followed.
    const engine::Camera* cam = engine::Camera::Main();
    if (!probe || !cam) return;
    const engine::Vector3 c = cam->GetTransform().Position();
    // A camera at (1, 2, -5) puts the probe at (1, 2, 5); the move comes first so the render uses
    // this frame's position.
    probe->GetTransform().SetPosition({c.x, c.y, -c.z});
    probe->RenderProbe();
}

PELLAR_COMPONENT(RealtimeReflection1) {}

}  // namespace app
