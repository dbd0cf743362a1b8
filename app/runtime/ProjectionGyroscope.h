#pragma once
#include "app/runtime/DeviceMotionInput.h"
#include "app/runtime/MotionAxis.h"
#include "app/runtime/RotationAxis.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace app {

// Moves the eye of the projection camera with device motion: the gyroscope when the device has one,
// else the accelerometer, else touch drags (or a synthetic circular motion with AutoRotate). Input
// accumulates into clamped target angles, the current angles follow them at a limited speed, and they
// map onto a sideways and vertical offset of this object within its parent that also pulls the eye
// back the further it is off-centre. After a while without motion the eye glides back to the centre.
// The Max settings must be positive. Main thread only.
class ProjectionGyroscope : public engine::Behaviour {
public:
    float RotationSpeed = 100.0f;
    float RotationRateScaling = 1.0f;
    float AccelerometerRotationRateScaling = 2.0f;
    RotationAxis SceneXToGyro = RotationAxis::X;
    RotationAxis SceneYToGyro = RotationAxis::Y;
    bool RotateX = true, RotateY = true, RotateZ = true;
    bool InvertX = false, InvertY = false, InvertZ = false;
    float MaxCameraAngleX = 30.0f, MaxCameraAngleY = 30.0f;
    float MaxGyroAngleX = 45.0f, MaxGyroAngleY = 45.0f;
    float CameraIdleMaxTimeSeconds = 2.0f;
    float CameraIdleReturnSpeed = 20.0f;
    float CameraDistanceMin = -80.0f;
    float CameraDistanceMax = -110.0f;
    bool AutoRotate = false;
    float AutoRotateStep = 1.0f;
    float AutoRotateRadius = 15.0f;
    // The person's choice of parallax strength: 0 holds the eye at the centre, 1 moves it as the
    // scene was authored. Taken within [0, 1].
    float ParallaxScale = 1.0f;

    static constexpr float EPSILON_GYRO = 0.1f;
    static constexpr float EPSILON_ACC = 0.03f;

    float GetCameraAngleX() const { return x.camera; }

    // Read-outs of the motion state, for tests and tools.
    bool GyroEnabled() const { return gyroEnabled; }
    bool AccelerometerEnabled() const { return accelerometerEnabled; }
    const DeviceMotionInput& Motion() const { return motion; }
    engine::Vector2 TargetAngles() const { return {x.target, y.target}; }
    engine::Vector2 CurrentAngles() const { return {x.current, y.current}; }
    engine::Vector2 CameraAngles() const { return {x.camera, y.camera}; }
    float CameraRotationSpeed() const { return cameraRotationSpeed; }
    float LastRotationTime() const { return lastRotationTime; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector3 ReadInput();
    float AxisValue(RotationAxis axis) const;
    bool RangesUsable();

    bool gyroEnabled = false;
    bool accelerometerEnabled = false;
    float invertX = 1.0f, invertY = 1.0f, invertZ = 1.0f;
    MotionAxis x, y;
    float currentCameraAngleZ = 0.0f;
    float lastRotationTime = 0.0f;
    float cameraRotationSpeed = 100.0f;
    DeviceMotionInput motion;  // accelerometer memory and touch start live here
    float autoRotateAngle = 0.0f;
    engine::Vector3 autoRotateValue{0.0f};
    bool reportedBadRanges = false;
};

}  // namespace app
