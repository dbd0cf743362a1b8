/*
 * Turns scripted touches, keys and sensor values into per-frame input with phases and edges. The
 * pointer calls append whole touch sets, each built on the newest one, and Sample takes at most
 * one set from the queue. Comparing that set with the previous one yields touch phases, deltas and
 * mouse edges, so each Sample call counts as one frame. Pending tells whether something is still
 * waiting to be taken.
 */
#include "engine/core/ScriptedInput.h"

#include <cmath>

namespace engine {

// Falls back to the set in use once the queue is empty. A press at a and a move to b before any
// frame thus queue {a} and then {b}.
std::vector<Vector2> ScriptedInput::LastQueuedTouches() const {
    return touchQueue.empty() ? currentTouches : touchQueue.back();
}

// Replaces touch 0 and keeps the other fingers. A second press without a release reads as a move.
void ScriptedInput::PointerDown(Vector2 p) {
    std::vector<Vector2> t = LastQueuedTouches();
    if (t.empty()) t.push_back(p);
    else t[0] = p;
    touchQueue.push_back(t);
}

void ScriptedInput::PointerMove(Vector2 p) {
    std::vector<Vector2> t = LastQueuedTouches();
    if (t.empty()) return;  // a move with nothing pressed only moves a hovering mouse: nothing to report
    t[0] = p;
    touchQueue.push_back(t);
}

// The empty set lifts all fingers, not just the primary one.
void ScriptedInput::PointerUp() { touchQueue.push_back({}); }

void ScriptedInput::SetTouches(const std::vector<Vector2>& positions) { touchQueue.push_back(positions); }

void ScriptedInput::TapKey(KeyCode key) { keyTaps.push_back(key); }

void ScriptedInput::HoldKey(KeyCode key, bool held) {
    if (held) heldKeys.insert(key);
    else heldKeys.erase(key);
    changed = true;
}

void ScriptedInput::SetSensors(bool gyroscope, bool accelerometer) {
    gyroPresent = gyroscope;
    accelPresent = accelerometer;
    changed = true;
}

bool ScriptedInput::Pending() const {
    // A tap just shown still counts, because its key-up needs one more frame.
    return changed || !touchQueue.empty() || !keyTaps.empty() || tappedLastFrame || pendingScroll != Vector2(0.0f) ||
           !buttonTaps.empty() || hovering || (gyroPresent && gyroRate != takenGyroRate) ||
           (accelPresent && acceleration != takenAcceleration);
}

float ScriptedInput::Axis(const std::string& name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

void ScriptedInput::Sample(InputFrame& f, float dt) {
    changed = false;
    takenGyroRate = gyroRate;
    takenAcceleration = acceleration;
    previousTouches = currentTouches;
    // With nothing queued the current touches stay held and come out as stationary.
    if (!touchQueue.empty()) {
        currentTouches = touchQueue.front();
        touchQueue.pop_front();
    }

    // Touches by finger index: new ones begin, kept ones move or stay, missing ones end this frame.
    int n = 0;
    // The larger count leaves room for lifted fingers: going from two touches to one, touch 1 is
    // still reported, as ended.
    size_t count = std::max(currentTouches.size(), previousTouches.size());
    for (size_t i = 0; i < count && n < InputFrame::MaxTouches; ++i) {
        Touch& t = f.touches[static_cast<size_t>(n)];
        t.fingerId = static_cast<int>(i);
        if (i < currentTouches.size()) {
            t.position = currentTouches[i];
            if (i < previousTouches.size()) {
                t.deltaPosition = currentTouches[i] - previousTouches[i];
                t.phase = t.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
            } else {
                t.deltaPosition = Vector2(0.0f);
                t.phase = TouchPhase::Began;
            }
        } else {
            t.position = previousTouches[i];
            t.deltaPosition = Vector2(0.0f);
            t.phase = TouchPhase::Ended;
        }
        ++n;
    }
    f.touchCount = n;

    bool mouseNow = !currentTouches.empty();
    f.mouseHeld[0] = mouseNow;
    f.mouseDown[0] = mouseNow && !previousMouse;
    f.mouseUp[0] = !mouseNow && previousMouse;
    if (mouseNow) {
        // A fresh press has no earlier point, so its delta is zero rather than a jump from the
        // last position.
        Vector2 before = previousMouse && !previousTouches.empty() ? previousTouches[0] : currentTouches[0];
        f.mouseDelta = currentTouches[0] - before;
        f.mousePosition = currentTouches[0];
    } else if (hovering) {
        f.mouseDelta = hover - f.mousePosition;
        f.mousePosition = hover;
        hovering = false;
    }
    previousMouse = mouseNow;

    // Held keys stay down; a tapped key is down for one frame. Edges come from the change.
    auto before = f.keysHeld;
    f.keysHeld.reset();
    for (KeyCode k : heldKeys) f.keysHeld[static_cast<size_t>(k)] = true;
    // After a tap comes a frame with the key up, so two taps read as two presses.
    if (!keyTaps.empty() && !tappedLastFrame) {
        // Two queued taps take four frames: down, up, down, up.
        f.keysHeld[static_cast<size_t>(keyTaps.front())] = true;
        keyTaps.pop_front();
        tappedLastFrame = true;
    } else {
        tappedLastFrame = false;
    }
    // The earlier keys come from the frame passed in, so the caller has to hand over the last
    // frame's keys intact.
    f.keysDown = f.keysHeld & ~before;
    f.keysUp = before & ~f.keysHeld;

    f.scrollDelta = pendingScroll;
    pendingScroll = Vector2(0.0f);
    // Button taps gathered since the last call show for exactly one frame; repeats of a name merge
    // in the set.
    buttonsNow.swap(buttonTaps);
    buttonTaps.clear();

    f.gyroPresent = gyroPresent;
    f.accelerometerPresent = accelPresent;
    f.rotationRateUnbiased = gyroPresent ? gyroRate : Vector3(0.0f);
    if (gyroPresent) {
        // The rate's length is the turning speed and its direction the axis: length 2 over 0.02 s
        // turns 0.04 radians. The zero check keeps a null vector out of normalize.
        float angle = glm::length(gyroRate) * dt;
        if (angle > 0.0f) attitude = glm::normalize(attitude * glm::angleAxis(angle, glm::normalize(gyroRate)));
        f.attitude = attitude;
    }
    f.acceleration = accelPresent ? acceleration : Vector3(0.0f);
}

}  // namespace engine
