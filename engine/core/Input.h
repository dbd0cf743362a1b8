#pragma once
#include <array>
#include <bitset>
#include <map>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // pixels from the bottom-left
    Vector2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Everything input reports for one frame. An input source fills it once per frame (frame step 2);
// pressed and released flags hold for that frame only.
struct InputFrame {
    static constexpr int MaxTouches = 10;
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    Vector2 scrollDelta{0.0f};
    std::array<Touch, MaxTouches> touches{};
    int touchCount = 0;
    std::bitset<static_cast<size_t>(KeyCode::Count)> keysHeld, keysDown, keysUp;
    bool gyroPresent = false;
    Vector3 rotationRateUnbiased{0.0f};  // rad/s
    Quaternion attitude{1, 0, 0, 0};
    bool accelerometerPresent = false;
    Vector3 acceleration{0.0f};          // in g
};

// Where input comes from: scripted (tests, scenarios), a window, a sensor trace.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(InputFrame& frame, float unscaledDeltaTime) = 0;
    // The sensors the device has. Known before the first frame is sampled, so components can choose
    // their input source in Start, which may run before a frame's input is taken.
    virtual bool HasGyroscope() const { return false; }
    virtual bool HasAccelerometer() const { return false; }
    // Named axes and buttons the source reports, read through Input::GetAxis / GetButton.
    virtual float Axis(const std::string&) const { return 0.0f; }
    virtual bool Button(const std::string&) const { return false; }
    virtual bool ButtonDown(const std::string&) const { return false; }
};

// The device gyroscope as the app sees it; the app switches it on.
class Gyroscope {
public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool e) { enabled = e; }
    Vector3 RotationRateUnbiased() const;
    Quaternion Attitude() const;

private:
    bool enabled = false;
};

// The frame's input, read by components; the running engine's context holds it. Main thread only.
class Input {
public:
    static void SetSource(InputSource* source) { S().source = source; }
    static InputSource* Source() { return S().source; }
    // Frame step 2: take this frame's input from the source.
    static void NextFrame(float unscaledDeltaTime);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition() { return S().frame.mousePosition; }
    static Vector2 MouseScrollDelta() { return S().frame.scrollDelta; }
    static int TouchCount() { return S().frame.touchCount; }
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    static bool GetKey(KeyCode key) { return S().frame.keysHeld[static_cast<size_t>(key)]; }
    static bool GetKeyDown(KeyCode key) { return S().frame.keysDown[static_cast<size_t>(key)]; }
    static bool GetKeyUp(KeyCode key) { return S().frame.keysUp[static_cast<size_t>(key)]; }
    // "Mouse X" and "Mouse Y" follow the pointer; other names come from the source.
    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name) { return S().source && S().source->Button(name); }
    static bool GetButtonDown(const std::string& name) { return S().source && S().source->ButtonDown(name); }

    static bool SupportsGyroscope() { return S().frame.gyroPresent || (S().source && S().source->HasGyroscope()); }
    static bool SupportsAccelerometer() {
        return S().frame.accelerometerPresent || (S().source && S().source->HasAccelerometer());
    }
    static Gyroscope& Gyro() { return S().gyro; }
    static Vector3 Acceleration() { return S().frame.accelerometerPresent ? S().frame.acceleration : Vector3(0.0f); }

    static const InputFrame& Frame() { return S().frame; }
    static const char* KeyName(KeyCode key);
    static KeyCode ParseKey(const std::string& name);

    struct State {
        InputSource* source = nullptr;
        InputFrame frame;
        Gyroscope gyro;
    };

private:
    friend class Gyroscope;
    static State& S();
};

}  // namespace engine
