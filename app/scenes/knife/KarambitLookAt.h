#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine { class Animator; class SceneObject; }

namespace app {

class ProjectionGyroscope;

// Knife wallpaper driver: plays the knife's "LookAt" animation; a far enough tilt toggles inspect
// mode, where the animation slows through a window and rocks back and forth through it, while the
// camera glides between a default and an inspect position by where the animation is.
class KarambitLookAt : public engine::Behaviour {
public:
    static constexpr const char* STATE_NAME = "LookAt";
    static constexpr const char* SPEED_PARAMETER = "animSpeed";

    engine::Ref<engine::Animator> AnimatorSource;
    float StartTime = 0.0f, EndTime = 0.0f;
    float AnimMinTriggerAngle = 1.35f;
    float AnimMinRunTime = 5.0f;
    bool Play = true;
    bool Inspect = true;
    float speedNormal = 1.0f;
    float speedInspect = 0.5f;
    engine::Ref<engine::SceneObject> CameraObject;
    engine::Ref<ProjectionGyroscope> GyroScript;
    engine::Vector3 CameraPosDefault{2.0f, 0.0f, 0.0f};
    engine::Vector3 CameraPosInspect{-1.0f, 0.0f, 0.0f};
    float CameraInspectStartTime = 0.7f, CameraInspectEndTime = 4.2f;
    float LerpDuration = 0.8f;

    void Update() override;

    float Speed() const { return speed; }
    bool InspectKnife() const { return inspectKnife; }
    bool InspectInProgress() const { return inspectInProgress; }
    float AnimStateTimer() const { return animStateTimer; }

private:
    void SetSpeed(float value);
    void MoveCamera(float t, float dt);
    void SteerKnife(float t);

    float speed = 1.0f;
    bool inspectKnife = false;
    bool inspectInProgress = false;
    float animStateTimer = 0.0f;
    engine::Vector3 cameraStartPos{0.0f}, cameraTarget{0.0f};
    float lerpTime = 0.0f;
    float lerpProgress = 0.0f;
};

}  // namespace app
