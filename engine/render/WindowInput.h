#pragma once
#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class GraphicsDevice;
class ScriptedInput;

// Turns a window's SDL events into the engine's input, as a phone's touch screen would give it: the
// left mouse button held is the primary pointer (one touch, read like mouse button 0), keys are held
// while pressed (Escape is the back key), the wheel scrolls, and a resize changes the screen size (and
// the device's). Pointer changes are gathered per poll: a press and a release within one poll still
// give two frames, a run of moves gives the last position only.
class WindowInput {
public:
    WindowInput(GraphicsDevice* device, ScriptedInput& input);

    // Handles every pending event of the window; false once it was asked to close.
    bool Poll();
    // One event (Poll's work; tests hand in events of their own). Call Flush after a batch.
    void Handle(const SDL_Event& event);
    // Passes the gathered pointer state on to the input.
    void Flush();
    bool CloseRequested() const { return closeRequested; }

private:
    GraphicsDevice* device;
    ScriptedInput& input;
    bool held = false;        // as last passed on
    bool pressedNow = false;  // after the events of this poll
    bool pressedInPoll = false;
    bool releasedInPoll = false;
    bool moved = false;
    Vector2 position{0.0f};
    bool closeRequested = false;
};

} // namespace engine
