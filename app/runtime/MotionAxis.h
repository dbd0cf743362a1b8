#pragma once

namespace engine {
class SceneObject;
}

namespace app {

// One axis of a device-motion component: input pushes a target angle within +-maxGyro, the current
// angle follows the target at a limited speed, and the camera angle maps the current one linearly
// from [-maxGyro, maxGyro] onto [-maxCamera, maxCamera]. When the axis counts as idle is each
// component's own rule.
struct MotionAxis {
    float target = 0.0f;
    float current = 0.0f;
    float camera = 0.0f;

    void Push(float input, float maxGyro);
    // Moves the current angle by at most step degrees toward the target; true when it moved.
    bool Follow(float step, float maxGyro, float maxCamera);
    void Reset() { target = current = camera = 0.0f; }

    // The Max settings divide: every one must be above 0. A bad spell is logged once, by the
    // component's name with what stays as it is; reported carries that between frames.
    static bool RangesUsable(const char* component, const char* stays, const engine::SceneObject* object,
                             float maxCameraX, float maxCameraY, float maxGyroX, float maxGyroY, bool& reported);
};

}  // namespace app
