/*
 * Holds the arithmetic of one motion axis: a clamped target, a current angle that chases it, and
 * the camera angle derived from that.
 */
#include "app/runtime/MotionAxis.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace app {

void MotionAxis::Push(float input, float maxGyro) { target = engine::Mathf::Clamp(target + input, -maxGyro, maxGyro); }

bool MotionAxis::Follow(float step, float maxGyro, float maxCamera) {
    if (current == target) return false;
    current = engine::Mathf::MoveTowardsAngle(current, target, step);
    // With maxGyro 25 and maxCamera 30, a current angle of 10 gives 35 * 60 / 50 - 30 = 12.
    camera = (current + maxGyro) * (maxCamera * 2.0f) / (maxGyro * 2.0f) - maxCamera;
    return true;
}

bool MotionAxis::RangesUsable(const char* component, const char* stays, const engine::SceneObject* object,
                              float maxCameraX, float maxCameraY, float maxGyroX, float maxGyroY, bool& reported) {
    const bool usable = maxCameraX > 0.0f && maxCameraY > 0.0f && maxGyroX > 0.0f && maxGyroY > 0.0f;
    if (!usable && !reported) {
        engine::Log::Error(std::string(component) +
                               ": MaxCameraAngleX, MaxCameraAngleY, MaxGyroAngleX and MaxGyroAngleY must be above 0; " +
                               stays + " until they are",
                           object);
    }
    // Cleared as soon as the settings are usable, so a later bad spell is logged again.
    reported = !usable;
    return usable;
}

}  // namespace app
