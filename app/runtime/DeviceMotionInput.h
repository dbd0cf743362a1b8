#pragma once
#include "engine/math/Vector.h"

namespace app {

// The device-motion reading shared by the parallax and rotation components: which source the device
// offers (chosen once, gyroscope first, then accelerometer, then touch drags) and the per-frame value
// of each source, by convention the degrees turned during this frame. Main thread only.
class DeviceMotionInput {
public:
    enum class Source { Gyroscope, Accelerometer, Touch };

    static constexpr float EPSILON_ACC = 0.03f;
    static constexpr float RAD_TO_DEG = 57.29578f;

    // Picks the source, switches the gyroscope on when it is used, and logs the choice.
    void Choose();
    Source Chosen() const { return source; }

    // Reading of the chosen source (gyroscope rate, accelerometer change or touch drag) plus the
    // launcher's page offset.
    engine::Vector3 Read(float rotationRateScaling, float accelerometerRotationRateScaling);

    engine::Vector3 Gyroscope(float rotationRateScaling) const;
    // Changes of less than EPSILON_ACC from the last accepted reading give nothing and are not
    // remembered, so slow drift adds up until it crosses the threshold.
    engine::Vector3 Accelerometer(float scaling);
    // Grows with the distance from where the primary pointer went down, not with its speed.
    engine::Vector3 Touch();
    // Swiping the home screen's pages reads as an equal touch drag: while the page offset moves, a
    // drag across offset x screen widths from where it began; once it rests, nothing.
    engine::Vector3 PageOffset();

    const engine::Vector3& AccelerometerLastRotation() const { return accelerometerLastRotation; }
    const engine::Vector3& TouchStartPos() const { return touchStartPos; }
    const engine::Vector3& TouchRotationRate() const { return touchRotationRate; }

private:
    Source source = Source::Touch;
    engine::Vector3 accelerometerLastRotation{0.0f};
    engine::Vector3 touchStartPos{0.0f}, touchEndPos{0.0f}, touchRotationRate{0.0f};
    float lastOffset = 0.0f, offsetStart = 0.0f;
    bool offsetMoving = false;
};

}  // namespace app
