/*
 * Turns device motion into a per-frame rotation vector. Choose picks one source, preferring
 * gyroscope, then accelerometer, then touch, and Read scales that source's reading and adds the
 * rotation from launcher page scrolling. The page, accelerometer and touch steps compare with
 * values kept from earlier calls, so Read is meant to run once per frame.
 */
#include "app/runtime/DeviceMotionInput.h"

#include <cmath>

#include "app/runtime/LauncherOffset.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

using engine::Input;
using engine::Vector3;

void DeviceMotionInput::Choose() {
    if (Input::SupportsGyroscope()) {
        Input::Gyro().SetEnabled(true);
        source = Source::Gyroscope;
        engine::Log::Info("Gyroscope enabled.");
    } else if (Input::SupportsAccelerometer()) {
        source = Source::Accelerometer;
        engine::Log::Info("Gyroscope not found. Falling back to accelerometer.");
    } else {
        source = Source::Touch;
        engine::Log::Info("Gyroscope/Accelerometer not available. Falling back to touch input.");
    }
}

Vector3 DeviceMotionInput::Read(float rotationRateScaling, float accelerometerRotationRateScaling) {
    // Taken before the switch, so page movement is tracked whichever source is active.
    const Vector3 offset = PageOffset();
    switch (source) {
        case Source::Gyroscope: return Gyroscope(rotationRateScaling) + offset;
        case Source::Accelerometer: return Accelerometer(accelerometerRotationRateScaling) + offset;
        case Source::Touch: break;
    }
    return Touch() + offset;
}

Vector3 DeviceMotionInput::PageOffset() {
    const float now = LauncherOffset::Get();
    const bool moved = now != lastOffset;
    // A scroll is measured from where it began, not from the previous frame. Going from 0.25 to
    // 0.5 on a 1080-pixel screen gives 270 pixels, and going on to 0.75 gives 540. One frame
    // without movement ends the scroll.
    if (moved && !offsetMoving) offsetStart = lastOffset;
    offsetMoving = moved;
    lastOffset = now;
    if (!moved) return Vector3(0.0f);
    const float dx = (now - offsetStart) * static_cast<float>(engine::Screen::Width());
    return Vector3(0.0f, dx * engine::Time::DeltaTime(), dx * engine::Time::DeltaTime());
}

Vector3 DeviceMotionInput::Gyroscope(float rotationRateScaling) const {
    return Input::Gyro().RotationRateUnbiased() * engine::Time::DeltaTime() * RAD_TO_DEG * rotationRateScaling;
}

Vector3 DeviceMotionInput::Accelerometer(float scaling) {
    const Vector3 a = Input::Acceleration();
    const float dt = engine::Time::DeltaTime();
    const float readings[3] = {-a.y, a.x, a.z};
    Vector3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float change = readings[i] - accelerometerLastRotation[i];
        // The stored reading moves only when the threshold is passed, so slow changes add up until
        // they count instead of being lost. Each axis is judged on its own.
        if (std::fabs(change) > EPSILON_ACC) {
            out[i] = scaling * ((change * dt) * RAD_TO_DEG);
            accelerometerLastRotation[i] = readings[i];
        }
    }
    return out;
}

Vector3 DeviceMotionInput::Touch() {
    const engine::Vector2 pointer = Input::MousePosition();
    // The start stays fixed for the whole press, so the rotation follows the distance from that
    // point: 100 pixels to the right at 0.02 seconds per frame gives 2 on every frame, even while
    // the pointer rests.
    if (Input::GetMouseButtonDown(0)) touchStartPos = Vector3(pointer, 0.0f);
    if (!Input::GetMouseButton(0)) return Vector3(0.0f);
    const float dt = engine::Time::DeltaTime();
    touchEndPos = Vector3(pointer, 0.0f);
    const float dx = touchEndPos.x - touchStartPos.x;
    const float dy = touchEndPos.y - touchStartPos.y;
    // Vertical movement turns about x with its sign reversed; horizontal movement feeds both y and
    // z.
    touchRotationRate = Vector3(-(dy * dt), dx * dt, dx * dt);
    return touchRotationRate;
}

}  // namespace app
