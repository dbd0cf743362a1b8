#include "app/runtime/GyroscopeRotation.h"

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
    if (InvertX) invertX = -1.0f;
    if (InvertY) invertY = -1.0f;
}

// The Max settings divide; a scene that sets one to zero or below would turn the object to NaN.
bool GyroscopeRotation::RangesUsable() {
    const bool usable = MaxCameraAngleX > 0.0f && MaxCameraAngleY > 0.0f && MaxGyroAngleX > 0.0f && MaxGyroAngleY > 0.0f;
    if (!usable && !reportedBadRanges) {
        engine::Log::Error("GyroscopeRotation: MaxCameraAngleX, MaxCameraAngleY, MaxGyroAngleX and MaxGyroAngleY must be "
                           "above 0; the rotation stays as it is until they are",
                           GetSceneObject());
    }
    reportedBadRanges = !usable;
    return usable;
}

void GyroscopeRotation::Update() {
    if (!RangesUsable()) return;

    Vector3 input = motion.Read(RotationRateScaling, AccelerometerRotationRateScaling);
    const float ix = input.x * invertX, iy = input.y * invertY;
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    const float dt = engine::Time::DeltaTime();

    if (std::fabs(ix) > EPSILON_GYRO && RotateX) {
        targetGyroAngleX = Mathf::Clamp(targetGyroAngleX + ix, -MaxGyroAngleX, MaxGyroAngleX);
        cameraRotationSpeed = RotationSpeed;
    }
    // Idle looks at the raw sizes: motion on an axis that is switched off still counts as motion.
    if (std::fabs(iy) > EPSILON_GYRO) {
        if (RotateY) {
            targetGyroAngleY = Mathf::Clamp(targetGyroAngleY + iy, -MaxGyroAngleY, MaxGyroAngleY);
            cameraRotationSpeed = RotationSpeed;
        }
    } else if (std::fabs(ix) <= EPSILON_GYRO && now - lastRotationTime > CameraIdleMaxTimeSeconds) {
        targetGyroAngleX = 0.0f;
        targetGyroAngleY = 0.0f;
        cameraRotationSpeed = CameraIdleReturnSpeed;
    }

    if (currentGyroAngleX != targetGyroAngleX) {
        currentGyroAngleX = Mathf::MoveTowardsAngle(currentGyroAngleX, targetGyroAngleX, cameraRotationSpeed * dt);
        currentCameraAngleX = (currentGyroAngleX + MaxGyroAngleX) * (MaxCameraAngleX * 2.0f) / (MaxGyroAngleX * 2.0f) - MaxCameraAngleX;
        lastRotationTime = now;
    }
    if (currentGyroAngleY != targetGyroAngleY) {
        currentGyroAngleY = Mathf::MoveTowardsAngle(currentGyroAngleY, targetGyroAngleY, cameraRotationSpeed * dt);
        currentCameraAngleY = (currentGyroAngleY + MaxGyroAngleY) * (MaxCameraAngleY * 2.0f) / (MaxGyroAngleY * 2.0f) - MaxCameraAngleY;
        lastRotationTime = now;
    }

    engine::Transform& t = GetTransform();
    const float roll = t.EulerAngles().z;
    t.SetRotation(engine::Quat::Euler(currentCameraAngleX, currentCameraAngleY, roll));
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
}

}  // namespace app
