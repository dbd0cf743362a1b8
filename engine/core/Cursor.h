#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse pointer's look for this engine: whether it shows and whether it is held in place (a
// camera orbiting under a held button hides and locks it). The host's window follows it; headless
// it is only state. A new engine starts with a visible, free cursor.
class Cursor {
public:
    static bool Visible() { return S().visible; }
    static void SetVisible(bool v) { S().visible = v; }
    static CursorLockMode LockState() { return S().lockState; }
    static void SetLockState(CursorLockMode m) { S().lockState = m; }

    struct State {
        bool visible = true;
        CursorLockMode lockState = CursorLockMode::None;
    };

private:
    static State& S();
};

}  // namespace engine
