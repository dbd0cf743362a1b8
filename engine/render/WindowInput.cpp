/*
 * Turns SDL window events into calls on ScriptedInput, the Screen size and the device size. Poll
 * drains the queue through Handle and then calls Flush once. Keys and the wheel are passed on at
 * once, while left-button and motion events only update flags and the latest position, which Flush
 * turns into an ordered series of pointer calls. Across polls, held is what the input was last
 * told and pressedNow is what the button really does.
 */
#include "engine/render/WindowInput.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {

KeyCode FromSdl(SDL_Keycode k) {
    // Letters, digits and function keys are mapped by offset, which needs each run of KeyCode
    // values to be consecutive and in SDL's order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}

} // namespace

WindowInput::WindowInput(GraphicsDevice* dev, ScriptedInput& in) : device(dev), input(in) {}

bool WindowInput::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    Flush();
    // Nothing here clears the flag, so once a close is asked for, later polls return false too.
    return !closeRequested;
}

void WindowInput::Handle(const SDL_Event& e) {
    // Window y grows downwards; screen pixels count from the bottom-left.
    auto toScreen = [](int x, int y) {
        // In a window 720 high, y = 0 at the top becomes 719.
        return Vector2(static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y));
    };
    switch (e.type) {
    case SDL_QUIT: closeRequested = true; break;
    case SDL_WINDOWEVENT:
        // Sizes of zero are ignored, so the last usable size stays. The Screen is set at once
        // because later events in the same poll flip y with its height.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
            Screen::SetSize(e.window.data1, e.window.data2);
            if (device) device->Resize(e.window.data1, e.window.data2);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested = true;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        position = toScreen(e.button.x, e.button.y);
        // Only a real change from up to down counts, so a repeated down event adds no second
        // press.
        if (!pressedNow) pressedInPoll = true;
        pressedNow = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        position = toScreen(e.button.x, e.button.y);
        if (pressedNow) releasedInPoll = true;
        pressedNow = false;
        break;
    case SDL_MOUSEMOTION:
        position = toScreen(e.motion.x, e.motion.y);
        moved = true;
        break;
    case SDL_MOUSEWHEEL:
        input.Scroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
        break;
    case SDL_KEYDOWN: {
        const KeyCode key = FromSdl(e.key.keysym.sym);
        // Held-down repeats are dropped, or each one would tap the key again.
        if (key == KeyCode::None || e.key.repeat) break;
        input.TapKey(key);  // seen as pressed even when released before the next frame
        input.HoldKey(key, true);
        break;
    }
    case SDL_KEYUP: {
        const KeyCode key = FromSdl(e.key.keysym.sym);
        if (key != KeyCode::None) input.HoldKey(key, false);
        break;
    }
    default: break;
    }
}

void WindowInput::Flush() {
    // The release goes first: a button let go and pressed again within one poll gives PointerUp,
    // then PointerDown, and stays held.
    if (held && releasedInPoll) {  // released (and maybe pressed again) since the last poll
        input.PointerUp();
        held = false;
    }
    if (!held && (pressedInPoll || pressedNow)) {
        // Uses the last position of the poll, so motion after the press is already included and
        // needs no PointerMove.
        input.PointerDown(position);
        held = true;
    } else if (held && moved) {
        input.PointerMove(position);
    } else if (!held && moved) {
        input.Hover(position);  // the wheel scrolls what the mouse points at
    }
    if (held && !pressedNow) {  // a click within one poll: down this frame, up the next
        input.PointerUp();
        held = false;
    }
    // Only the per-poll flags are reset; held, pressedNow and position carry over to the next
    // poll.
    pressedInPoll = releasedInPoll = moved = false;
}

} // namespace engine
