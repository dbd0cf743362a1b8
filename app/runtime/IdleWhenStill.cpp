/*
 * Decides each frame whether anything in the picture could have changed, and counts the unchanged
 * frames in a row. LateUpdate calls FrameIsStill, which compares inputs, self-moving components
 * and the matrices of what is drawn with the values it stored a frame earlier. The static
 * CurrentIdleRate gives the result to callers through the instance enabled last.
 */
#include "app/runtime/IdleWhenStill.h"

#include <utility>

#include "app/runtime/LauncherOffset.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoPlayer.h"

namespace app {

PELLAR_COMPONENT(IdleWhenStill) {
    t.Field("IdleFrameRate", &IdleWhenStill::IdleFrameRate);
    t.Field("StillFrames", &IdleWhenStill::StillFrames);
}

float IdleWhenStill::CurrentIdleRate() { return current && current->IsIdle() ? current->IdleFrameRate : 0.0f; }

void IdleWhenStill::OnEnable() {
    current = this;
    stillInARow = 0;
    // The first frame after enabling has no earlier matrices to compare with and so is never
    // still. With StillFrames at 30, frame 31 is the earliest that can be idle.
    havePlaces = false;
}

void IdleWhenStill::OnDisable() {
    // Another instance may have been enabled since and taken over; disabling this one must not
    // remove it.
    if (current == this) current = nullptr;
}

void IdleWhenStill::LateUpdate() {
    if (FrameIsStill()) ++stillInARow;
    else stillInARow = 0;
}

void IdleWhenStill::TakePlaces() {
    now.clear();
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        // View and projection are both kept, so a zoom counts as motion even when the camera stays
        // in place.
        now.push_back(camera->WorldToCameraMatrix());
        now.push_back(camera->ProjectionMatrix());
    }
    for (engine::Renderer* renderer : engine::Renderer::AllEnabled())
        now.push_back(renderer->GetTransform().LocalToWorldMatrix());
}

bool IdleWhenStill::FrameIsStill() {
    using engine::Input;
    // The inputs first: what was read this frame against the frame before.
    const engine::InputFrame& input = Input::Frame();
    bool still = input.touchCount == 0 && !input.mouseHeld[0] && input.scrollDelta == engine::Vector2(0.0f);
    // The sensors as the device reports them, whether or not the scene has switched the gyroscope on.
    const engine::Vector3 gyro = input.rotationRateUnbiased, acceleration = input.acceleration;
    const engine::Quaternion attitude = input.attitude;
    const float offset = LauncherOffset::Get();
    still = still && gyro == gyroBefore && attitude == attitudeBefore && acceleration == accelerationBefore && offset == offsetBefore;
    // Stored whatever the result so far, so the next frame is compared with this one and not with
    // an older one.
    gyroBefore = gyro;
    attitudeBefore = attitude;
    accelerationBefore = acceleration;
    offsetBefore = offset;

    // What moves by itself.
    if (engine::RoutineScheduler* routines = engine::RoutineScheduler::Current(); routines && routines->RunningCount() > 0)
        still = false;
    // The walk through all scenes is skipped once something has already ruled the frame out.
    if (engine::SceneManager* scenes = engine::SceneManager::Current(); still && scenes) {
        particles.clear();
        animators.clear();
        videos.clear();
        bodies.clear();
        for (int i = 0; i < scenes->SceneCount(); ++i)
            for (const auto& root : scenes->GetSceneAt(i)->Roots()) {
                root->GetComponentsInChildren(particles);
                root->GetComponentsInChildren(animators);
                root->GetComponentsInChildren(videos);
                root->GetComponentsInChildren(bodies);
            }
        for (const engine::ParticleSystem* p : particles) still = still && !p->IsAlive();
        // An enabled animator counts as motion even if its pose is not changing, whereas a paused
        // video does not.
        for (const engine::Animator* a : animators) still = still && !a->Enabled();
        for (const engine::VideoPlayer* v : videos) still = still && !(v->Enabled() && v->IsPlaying());
        // A kinematic body passes here even while it is being moved; its motion shows up in the
        // matrices of the renderers that move with it.
        for (const engine::Rigidbody* b : bodies) still = still && (b->IsKinematic() || b->IsSleeping());
    }

    // Where everything drawn is: the same places as the frame before.
    TakePlaces();
    // The lists hold bare matrices, so a camera or renderer that appears, disappears or changes
    // its place in the order also makes them differ.
    still = still && havePlaces && now == before;
    std::swap(now, before);
    havePlaces = true;
    return still;
}

}  // namespace app
