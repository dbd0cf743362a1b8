/*
 * Turns device motion into a limited pitch and yaw. Each frame the reading pushes the axis
 * targets, the axes follow at the current speed, and the resulting camera angles are scaled,
 * capped together and written to the transform. Start must run first to choose the motion source.
 * The speed and the time of the last movement carry over between frames and decide how the object
 * drifts back to rest.
 */
#include "app/runtime/GyroscopeRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace app {

using engine::Mathf;
using engine::Vector3;

void GyroscopeRotation::Start() {
    motion.Choose();
    // The signs are taken once, so a flag changed after Start has no effect on Update.
    if (InvertX) invertX = -1.0f;
    if (InvertY) invertY = -1.0f;
}

// The Max settings divide; a scene that sets one to zero or below would turn the object to NaN.
bool GyroscopeRotation::RangesUsable() {
    return MotionAxis::RangesUsable("GyroscopeRotation", "the rotation stays as it is", GetSceneObject(), MaxCameraAngleX,
                                    MaxCameraAngleY, MaxGyroAngleX, MaxGyroAngleY, reportedBadRanges);
}

void GyroscopeRotation::Update() {
    if (!RangesUsable()) return;

    Vector3 input = motion.Read(RotationRateScaling, AccelerometerRotationRateScaling);
    const float ix = input.x * invertX, iy = input.y * invertY;
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    const float dt = engine::Time::DeltaTime();

    if (std::fabs(ix) > EPSILON_GYRO && RotateX) {
        x.Push(ix, MaxGyroAngleX);
        cameraRotationSpeed = RotationSpeed;
    }
    // Idle looks at the raw sizes: motion on an axis that is switched off still counts as motion.
    if (std::fabs(iy) > EPSILON_GYRO) {
        if (RotateY) {
            y.Push(iy, MaxGyroAngleY);
            cameraRotationSpeed = RotationSpeed;
        }
    } else if (std::fabs(ix) <= EPSILON_GYRO && now - lastRotationTime > CameraIdleMaxTimeSeconds) {
        // Only the targets drop to zero; Follow then walks the angles back over later frames. That
        // movement renews lastRotationTime, yet the return goes on, because the zero targets and
        // the return speed stay until new input.
        x.target = 0.0f;
        y.target = 0.0f;
        cameraRotationSpeed = CameraIdleReturnSpeed;
    }

    // The idle wait counts from the last frame an axis moved, not from the last input.
    if (x.Follow(cameraRotationSpeed * dt, MaxGyroAngleX, MaxCameraAngleX)) lastRotationTime = now;
    if (y.Follow(cameraRotationSpeed * dt, MaxGyroAngleY, MaxCameraAngleY)) lastRotationTime = now;

    engine::Transform& t = GetTransform();
    const float roll = t.EulerAngles().z;
    // NaN would pass through clamp, so a non-finite scale counts as full strength.
    const float scale = std::isfinite(ParallaxScale) ? std::clamp(ParallaxScale, 0.0f, 1.0f) : 1.0f;
    float pitch = x.camera * scale, yaw = y.camera * scale;
    // Pitch and yaw shrink by one factor, which keeps the tilt's direction: 18 and 24 make a turn
    // of 30, so a MaxRotation of 15 gives 9 and 12.
    const float turn = std::sqrt(pitch * pitch + yaw * yaw);
    if (MaxRotation >= 0.0f && turn > MaxRotation) {
        pitch *= MaxRotation / turn;
        yaw *= MaxRotation / turn;
    }
    t.SetRotation(engine::Quat::Euler(pitch, yaw, roll));
}

PELLAR_COMPONENT(GyroscopeRotation) {
    t.Field("RotationRateScaling", &GyroscopeRotation::RotationRateScaling);
    t.Field("AccelerometerRotationRateScaling", &GyroscopeRotation::AccelerometerRotationRateScaling);
    t.Field("RotateX", &GyroscopeRotation::RotateX);
    t.Field("RotateY", &GyroscopeRotation::RotateY);
    t.Field("InvertX", &GyroscopeRotation::InvertX);
    t.Field("InvertY", &GyroscopeRotation::InvertY);
    t.Field("MaxCameraAngleX", &GyroscopeRotation::MaxCameraAngleX);
    t.Field("MaxCameraAngleY", &GyroscopeRotation::MaxCameraAngleY);
    t.Field("MaxGyroAngleX", &GyroscopeRotation::MaxGyroAngleX);
    t.Field("MaxGyroAngleY", &GyroscopeRotation::MaxGyroAngleY);
    t.Field("RotationSpeed", &GyroscopeRotation::RotationSpeed);
    t.Field("CameraIdleMaxTimeSeconds", &GyroscopeRotation::CameraIdleMaxTimeSeconds);
    t.Field("CameraIdleReturnSpeed", &GyroscopeRotation::CameraIdleReturnSpeed);
    t.Field("MaxRotation", &GyroscopeRotation::MaxRotation);
    t.Field("ParallaxScale", &GyroscopeRotation::ParallaxScale);
}

}  // namespace app
