/*
 * Serves per-frame input queries from one snapshot held in the current engine context. NextFrame
 * clears the one-frame values and lets the source fill the snapshot; the queries then read it
 * until the next call. Named axes other than the mouse ones bypass the snapshot and ask the source
 * directly.
 */
#include "engine/core/Input.h"

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
// Indexed by the numeric value of KeyCode, so a new key needs its name at the same position. The
// assertion below compares only the counts and would not notice two names swapped.
const char* const kKeyNames[] = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));
}  // namespace

Input::State& Input::S() { return EngineContext::Current().input; }

Vector3 Gyroscope::RotationRateUnbiased() const {
    const InputFrame& frame = Input::S().frame;
    // Reads as no rotation while the app has the gyroscope switched off or the frame has no sensor
    // data.
    return enabled && frame.gyroPresent ? frame.rotationRateUnbiased : Vector3(0.0f);
}

Quaternion Gyroscope::Attitude() const {
    const InputFrame& frame = Input::S().frame;
    return enabled && frame.gyroPresent ? frame.attitude : Quaternion(1, 0, 0, 0);
}

void Input::NextFrame(float dt) {
    State& s = S();
    InputFrame& frame = s.frame;
    // Clearing must come before Sample, or it would erase what the source reports. Held buttons,
    // positions and touches are not reset here, so they carry over unless the source changes them.
    frame.mouseDown = {};
    frame.mouseUp = {};
    frame.keysDown.reset();
    frame.keysUp.reset();
    frame.scrollDelta = Vector2(0.0f);
    frame.mouseDelta = Vector2(0.0f);
    if (s.source) s.source->Sample(frame, dt);
}

// The range test runs before the cast, where -1 would turn into a huge index.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().frame.mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().frame.mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().frame.mouseUp[static_cast<size_t>(b)]; }

Touch Input::GetTouch(int index) {
    const InputFrame& frame = S().frame;
    // An index out of range gives a default Touch, whose phase is Began, so callers should stay
    // below TouchCount.
    if (index < 0 || index >= frame.touchCount) return Touch{};
    return frame.touches[static_cast<size_t>(index)];
}

float Input::GetAxis(const std::string& name) {
    const InputFrame& frame = S().frame;
    InputSource* source = S().source;
    // Pixel motion scaled as desktop mice report it.
    if (name == "Mouse X") return frame.mouseDelta.x * 0.1f;
    // The mouse names are matched before the source is asked, so a source cannot override them. A
    // motion of 20 pixels reads as 2.0.
    if (name == "Mouse Y") return frame.mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return frame.scrollDelta.y * 0.1f;
    return source ? source->Axis(name) : 0.0f;
}

const char* Input::KeyName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? kKeyNames[i] : "None";
}

KeyCode Input::ParseKey(const std::string& name) {
    // The match is exact and case-sensitive; an unknown name gives None, just as "None" itself
    // does.
    for (size_t i = 0; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    if (name == "Back") return KeyCode::Escape;  // Android's back key arrives as Escape
    return KeyCode::None;
}

}  // namespace engine
