/*
 * Turns a motion reading into a local position for this object, once per Update. Start picks the
 * input source and fixes the signs that Update relies on. Update then pushes one reading into the
 * x and y axes, lets both follow their targets, and asks AxisValue which result drives which scene
 * axis. The depth comes last because it is computed from the two offsets. Axes, speed and the time
 * of the last movement carry over between frames.
 */
#include "app/runtime/ProjectionGyroscope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace app {

using engine::Mathf;
using engine::Vector3;

// Update uses the signs stored here, so changing an Invert flag after Start has no effect on it.
// The world z is also taken once, and AxisValue returns that same value for RotationAxis::Z
// however the object moves later.
void ProjectionGyroscope::Start() {
    motion.Choose();
    gyroEnabled = motion.Chosen() == DeviceMotionInput::Source::Gyroscope;
    accelerometerEnabled = motion.Chosen() == DeviceMotionInput::Source::Accelerometer;
    if (InvertX) invertX = -1.0f;
    if (InvertY) invertY = -1.0f;
    if (InvertZ) invertZ = -1.0f;
    currentCameraAngleZ = GetTransform().Position().z;
}

Vector3 ProjectionGyroscope::ReadInput() {
    if (AutoRotate) {
        if (autoRotateAngle >= 360.0f) autoRotateAngle = 0.0f;
        // The angle advances after the value is taken, so with the default radius of 15 the first
        // reading is (15, 0, 0).
        autoRotateValue = Vector3(AutoRotateRadius * std::cos(autoRotateAngle), AutoRotateRadius * std::sin(autoRotateAngle), 0.0f);
        autoRotateAngle += AutoRotateStep * engine::Time::DeltaTime();
        return autoRotateValue;
    }
    return motion.Read(RotationRateScaling, AccelerometerRotationRateScaling);
}

float ProjectionGyroscope::AxisValue(RotationAxis axis) const {
    switch (axis) {
        case RotationAxis::X: return x.camera;
        case RotationAxis::Y: return y.camera;
        case RotationAxis::Z: return currentCameraAngleZ;
        case RotationAxis::None: break;
    }
    return 0.0f;
}

// The Max settings divide; a scene that sets one to zero or below would put the eye at NaN.
bool ProjectionGyroscope::RangesUsable() {
    return MotionAxis::RangesUsable("ProjectionGyroscope", "the eye stays where it is", GetSceneObject(), MaxCameraAngleX,
                                    MaxCameraAngleY, MaxGyroAngleX, MaxGyroAngleY, reportedBadRanges);
}

void ProjectionGyroscope::Update() {
    if (!RotateX && !RotateY && !RotateZ) return;
    if (!RangesUsable()) return;

    const Vector3 input = ReadInput();
    const float ix = input.x * invertX, iy = input.y * invertY, iz = input.z * invertZ;
    // AutoRotate counts as activity whatever the reading, since its sine and cosine pass through
    // zero and would fall below the threshold there.
    const bool activeX = RotateX && (std::fabs(ix) > EPSILON_GYRO || AutoRotate);
    const bool activeY = RotateY && (std::fabs(iy) > EPSILON_GYRO || AutoRotate);
    const bool activeZ = RotateZ && (std::fabs(iz) > EPSILON_GYRO || AutoRotate);
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    const float dt = engine::Time::DeltaTime();

    if (activeX) {
        x.Push(ix, MaxGyroAngleX);
        cameraRotationSpeed = RotationSpeed;
    }
    if (activeY) {
        y.Push(iy, MaxGyroAngleY);
        cameraRotationSpeed = RotationSpeed;
    }
    // The third axis reaches no angle of the eye; it only keeps the eye from counting as idle.
    if (activeZ) {
        cameraRotationSpeed = RotationSpeed;
    } else if (!activeX && !activeY && now - lastRotationTime > CameraIdleMaxTimeSeconds) {
        // The zeroed targets and the return speed outlast this branch. When Follow below renews
        // lastRotationTime, the next frames skip the branch, yet the eye keeps gliding home at
        // this speed until an active axis sets RotationSpeed again.
        x.target = 0.0f;
        y.target = 0.0f;
        cameraRotationSpeed = CameraIdleReturnSpeed;
    }

    if (x.Follow(cameraRotationSpeed * dt, MaxGyroAngleX, MaxCameraAngleX)) lastRotationTime = now;
    if (y.Follow(cameraRotationSpeed * dt, MaxGyroAngleY, MaxCameraAngleY)) lastRotationTime = now;

    // A NaN would pass through std::clamp unchanged, so a value that is not finite becomes full
    // strength first. RotationAxis::Z stays unscaled because it yields the stored depth, not an
    // angle.
    const float scale = std::isfinite(ParallaxScale) ? std::clamp(ParallaxScale, 0.0f, 1.0f) : 1.0f;
    const float ex = AxisValue(SceneXToGyro) * (SceneXToGyro == RotationAxis::Z ? 1.0f : scale);
    const float ey = AxisValue(SceneYToGyro) * (SceneYToGyro == RotationAxis::Z ? 1.0f : scale);
    // The larger of the two fractions sets the depth. With ex = 15, ey = 0 and the default
    // settings, k is 0.5 and ez is -80 + 0.5 * -30 = -95. Both limits are divisors, which is why
    // RangesUsable has to pass first.
    const float k = std::max(std::fabs(ex) / MaxCameraAngleX, std::fabs(ey) / MaxCameraAngleY);
    const float ez = CameraDistanceMin + k * (CameraDistanceMax - CameraDistanceMin);
    GetTransform().SetLocalPosition(Vector3(ex, ey, ez));
}

// With the time back at zero, the idle wait after re-enabling is measured from the start of the
// clock, not from the last movement.
void ProjectionGyroscope::OnDisable() {
    x.Reset();
    y.Reset();
    lastRotationTime = 0.0f;
}

PELLAR_COMPONENT(ProjectionGyroscope) {
    t.Field("RotationSpeed", &ProjectionGyroscope::RotationSpeed);
    t.Field("RotationRateScaling", &ProjectionGyroscope::RotationRateScaling);
    t.Field("AccelerometerRotationRateScaling", &ProjectionGyroscope::AccelerometerRotationRateScaling);
    t.Field("SceneXToGyro", &ProjectionGyroscope::SceneXToGyro);
    t.Field("SceneYToGyro", &ProjectionGyroscope::SceneYToGyro);
    t.Field("RotateX", &ProjectionGyroscope::RotateX);
    t.Field("RotateY", &ProjectionGyroscope::RotateY);
    t.Field("RotateZ", &ProjectionGyroscope::RotateZ);
    t.Field("InvertX", &ProjectionGyroscope::InvertX);
    t.Field("InvertY", &ProjectionGyroscope::InvertY);
    t.Field("InvertZ", &ProjectionGyroscope::InvertZ);
    t.Field("MaxCameraAngleX", &ProjectionGyroscope::MaxCameraAngleX);
    t.Field("MaxCameraAngleY", &ProjectionGyroscope::MaxCameraAngleY);
    t.Field("MaxGyroAngleX", &ProjectionGyroscope::MaxGyroAngleX);
    t.Field("MaxGyroAngleY", &ProjectionGyroscope::MaxGyroAngleY);
    t.Field("CameraIdleMaxTimeSeconds", &ProjectionGyroscope::CameraIdleMaxTimeSeconds);
    t.Field("CameraIdleReturnSpeed", &ProjectionGyroscope::CameraIdleReturnSpeed);
    t.Field("CameraDistanceMin", &ProjectionGyroscope::CameraDistanceMin);
    t.Field("CameraDistanceMax", &ProjectionGyroscope::CameraDistanceMax);
    t.Field("AutoRotate", &ProjectionGyroscope::AutoRotate);
    t.Field("AutoRotateStep", &ProjectionGyroscope::AutoRotateStep);
    t.Field("AutoRotateRadius", &ProjectionGyroscope::AutoRotateRadius);
    t.Field("ParallaxScale", &ProjectionGyroscope::ParallaxScale);
}

}  // namespace app
