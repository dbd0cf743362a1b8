#pragma once
#include "app/runtime/DeviceMotionInput.h"
#include "app/runtime/MotionAxis.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace app {

// Turns its object with device motion: pitch and yaw follow the gyroscope, the accelerometer or touch
// drags (the same source choice and reading as ProjectionGyroscope) within set limits, and return to
// rest after a while without motion. The roll set by other code is kept. The Max settings must be
// positive. Main thread only.
class GyroscopeRotation : public engine::Behaviour {
public:
    float RotationRateScaling = 1.0f;
    float AccelerometerRotationRateScaling = 10.0f;
    bool RotateX = true, RotateY = true;
    bool InvertX = false, InvertY = false;
    float MaxCameraAngleX = 30.0f, MaxCameraAngleY = 30.0f;
    float MaxGyroAngleX = 25.0f, MaxGyroAngleY = 25.0f;
    float RotationSpeed = 100.0f;
    float CameraIdleMaxTimeSeconds = 2.0f;
    float CameraIdleReturnSpeed = 20.0f;
    // Largest turn away from rest, in degrees, of pitch and yaw together, for a scene whose subject a
    // diagonal tilt would push out of frame by reaching both axis limits at once. Below 0 (the
    // default): only the axis limits.
    float MaxRotation = -1.0f;

    // The person's choice of motion strength: 0 holds the object at rest, 1 turns it as authored.
    // Taken within [0, 1].
    float ParallaxScale = 1.0f;

    static constexpr float EPSILON_GYRO = 0.1f;
    static constexpr float EPSILON_ACC = 0.03f;

    // Read-outs of the motion state, for tests and tools.
    const DeviceMotionInput& Motion() const { return motion; }
    engine::Vector2 TargetAngles() const { return {x.target, y.target}; }
    engine::Vector2 CurrentAngles() const { return {x.current, y.current}; }
    engine::Vector2 CameraAngles() const { return {x.camera, y.camera}; }
    float CameraRotationSpeed() const { return cameraRotationSpeed; }
    float LastRotationTime() const { return lastRotationTime; }

    void Start() override;
    void Update() override;

private:
    bool RangesUsable();

    float invertX = 1.0f, invertY = 1.0f;
    MotionAxis x, y;
    float lastRotationTime = 0.0f;
    float cameraRotationSpeed = 100.0f;
    DeviceMotionInput motion;  // accelerometer memory and touch start live here
    bool reportedBadRanges = false;
};

}  // namespace app
