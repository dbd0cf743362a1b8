/*
 * Steers a knife animation through its speed and glides the camera between two positions to suit.
 * Each Update settles pause and triggers first, then reads the play time t from the animator and
 * hands it to MoveCamera and SteerKnife. SetSpeed keeps speed and the animator's parameter in
 * step, and the decisions here compare speed, so change it only through that method.
 */
#include "app/scenes/knife/KarambitLookAt.h"

#include <cmath>
#include <numbers>

#include "app/runtime/ProjectionGyroscope.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

PELLAR_COMPONENT(KarambitLookAt) {
    t.Field("AnimatorSource", &KarambitLookAt::AnimatorSource);
    t.Field("StartTime", &KarambitLookAt::StartTime);
    t.Field("EndTime", &KarambitLookAt::EndTime);
    t.Field("AnimMinTriggerAngle", &KarambitLookAt::AnimMinTriggerAngle);
    t.Field("AnimMinRunTime", &KarambitLookAt::AnimMinRunTime);
    t.Field("Play", &KarambitLookAt::Play);
    t.Field("Inspect", &KarambitLookAt::Inspect);
    t.Field("speedNormal", &KarambitLookAt::speedNormal);
    t.Field("speedInspect", &KarambitLookAt::speedInspect);
    t.Field("CameraObject", &KarambitLookAt::CameraObject);
    t.Field("GyroScript", &KarambitLookAt::GyroScript);
    t.Field("CameraPosDefault", &KarambitLookAt::CameraPosDefault);
    t.Field("CameraPosInspect", &KarambitLookAt::CameraPosInspect);
    t.Field("CameraInspectStartTime", &KarambitLookAt::CameraInspectStartTime);
    t.Field("CameraInspectEndTime", &KarambitLookAt::CameraInspectEndTime);
    t.Field("LerpDuration", &KarambitLookAt::LerpDuration);
}

void KarambitLookAt::SetSpeed(float value) {
    speed = value;
    if (engine::Animator* a = AnimatorSource.Get()) a->SetFloat(SPEED_PARAMETER, speed);
}

void KarambitLookAt::Update() {
    engine::Animator* animator = AnimatorSource.Get();
    const float dt = engine::Time::DeltaTime();
    if (Play && speed == 0.0f) SetSpeed(speedNormal);
    else if (!Play && speed != 0.0f) SetSpeed(0.0f);

    const ProjectionGyroscope* gyro = GyroScript.Get();
    // The timer spaces the triggers: an angle held beyond the limit toggles inspectKnife once per
    // AnimMinRunTime, not every frame. It counts down only after the Play check, so it stands
    // still during a pause.
    if (animStateTimer <= 0.0f && gyro && std::fabs(gyro->GetCameraAngleX()) > AnimMinTriggerAngle) {
        animStateTimer = AnimMinRunTime;
        if (inspectKnife) {
            inspectKnife = false;
        } else {
            inspectKnife = true;
            Inspect = true;
        }
    }
    // Setting Inspect from outside also restarts the state but leaves inspectKnife as it is.
    if (Inspect) {
        animStateTimer = AnimMinRunTime;
        if (animator) animator->Play(STATE_NAME, 0, 0.0f);
        Inspect = false;
    }
    // SteerKnife could answer the paused speed of 0 by setting speedNormal again, so a pause ends
    // the step here.
    if (!Play) return;

    float t = 0.0f;
    if (animator) {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        const float n = info.normalizedTime;
        // A length of 2, a speed of 0.5 and n = 0.25 give t = 0.25; once n passes 1, t stays 0.
        t = n > 1.0f ? 0.0f : info.length * std::fabs(speed) * std::fmod(n, 1.0f);
    }
    if (animStateTimer > 0.0f) animStateTimer -= dt;
    MoveCamera(t, dt);
    SteerKnife(t);
}

void KarambitLookAt::MoveCamera(float t, float dt) {
    engine::SceneObject* cam = CameraObject.Get();
    if (!cam) return;
    const engine::Vector3 wanted =
        (CameraInspectStartTime <= t && t <= CameraInspectEndTime) ? CameraPosInspect : CameraPosDefault;
    engine::Transform& ct = cam->GetTransform();
    if (wanted != cameraTarget) {
        lerpTime = 0.0f;
        // Starting from where the camera is now keeps a change of target in mid-glide from making
        // it jump.
        cameraStartPos = ct.Position();
        cameraTarget = wanted;
    }
    if (lerpTime < LerpDuration) {
        // The cosine eases both ends: a quarter of the time covers about 0.15 of the way, half the
        // time 0.5. A LerpDuration of 0 never reaches this division.
        lerpProgress = (1.0f - std::cos(std::numbers::pi_v<float> * (lerpTime / LerpDuration))) * 0.5f;
        ct.SetPosition(cameraStartPos + (cameraTarget - cameraStartPos) * lerpProgress);
        lerpTime += dt;
    } else {
        // The eased steps stop short of the end by one frame's worth: finish the glide on its target.
        lerpTime = LerpDuration;
        if (lerpProgress < 1.0f) {
            lerpProgress = 1.0f;
            ct.SetPosition(cameraTarget);
        }
    }
}

// With StartTime 1, EndTime 3, speedNormal 1 and speedInspect 0.5, speed is 1 up to t = 1, 0.5 up
// to t = 3, then -0.5 until t is below 1, and round again until inspectKnife is cleared.
void KarambitLookAt::SteerKnife(float t) {
    if (!inspectKnife) {
        if (speed != speedNormal) {
            SetSpeed(speedNormal);
            inspectInProgress = false;
        }
    } else if (t < StartTime) {
        if (inspectInProgress && speed == -speedInspect) SetSpeed(speedNormal);
    } else if (t < EndTime) {
        // On the way back speed is -speedInspect, so this test leaves it alone until t drops below
        // StartTime.
        if (speed == speedNormal) {
            SetSpeed(speedInspect);
            inspectInProgress = true;
        }
    } else if (inspectInProgress) {
        SetSpeed(-speedInspect);
    }
}

}  // namespace app
