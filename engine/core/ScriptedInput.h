#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// Input driven by tests and scenario scripts. Changes queue up and each frame takes the next one,
// so a press and a release given between two frames still show as two frames.
// The primary pointer is touch 0 and reads like mouse button 0.
class ScriptedInput : public InputSource {
public:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp();
    // The touches held from now on (none for an empty list).
    void SetTouches(const std::vector<Vector2>& positions);
    void TapKey(KeyCode key);  // down this frame, up the next
    void HoldKey(KeyCode key, bool held);
    void Scroll(Vector2 delta) { pendingScroll += delta; }
    // Where a mouse with no button held points (the wheel scrolls what lies there).
    void Hover(Vector2 position) { hover = position; hovering = true; }
    void SetAxis(const std::string& name, float value) {
        axes[name] = value;
        changed = true;
    }
    void TapButton(const std::string& name) { buttonTaps.insert(name); }

    void SetSensors(bool gyroscope, bool accelerometer);
    void SetGyro(Vector3 rotationRateUnbiased) { gyroRate = rotationRateUnbiased; }
    void SetAttitude(Quaternion q) { attitude = q; }
    void SetAcceleration(Vector3 g) { acceleration = g; }
    bool HasGyro() const { return gyroPresent; }
    bool HasGyroscope() const override { return gyroPresent; }
    bool HasAccelerometer() const override { return accelPresent; }

    void Sample(InputFrame& frame, float unscaledDeltaTime) override;
    // Input given since the last frame took it: touches, keys, scroll, buttons, hovering, axes,
    // sensor values that differ from those taken. What wakes a wallpaper that idles.
    bool Pending() const;
    float Axis(const std::string& name) const override;
    bool Button(const std::string& name) const override { return buttonsNow.count(name) != 0; }
    bool ButtonDown(const std::string& name) const override { return buttonsNow.count(name) != 0; }

private:
    std::vector<Vector2> LastQueuedTouches() const;

    std::deque<std::vector<Vector2>> touchQueue;  // touch sets, one per frame
    std::vector<Vector2> currentTouches;
    std::vector<Vector2> previousTouches;
    bool previousMouse = false;
    std::deque<KeyCode> keyTaps;
    bool tappedLastFrame = false;
    std::set<KeyCode> heldKeys;
    Vector2 pendingScroll{0.0f};
    Vector2 hover{0.0f};
    bool hovering = false;
    std::map<std::string, float> axes;
    std::set<std::string> buttonTaps, buttonsNow;
    bool gyroPresent = false, accelPresent = false;
    Vector3 gyroRate{0.0f};
    Quaternion attitude{1, 0, 0, 0};
    Vector3 acceleration{0.0f, -1.0f, 0.0f};
    Vector3 takenGyroRate{0.0f}, takenAcceleration{0.0f, -1.0f, 0.0f};  // as the last frame took them
    bool changed = false;  // held keys, axes or sensors changed since the last frame
};

}  // namespace engine
