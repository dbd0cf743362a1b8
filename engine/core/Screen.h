#pragma once

namespace engine {

// The screen (or window, or offscreen target) in pixels; host settings, changed by a window resize.
// The running engine's context holds it.
class Screen {
public:
    static int Width() { return S().width; }
    static int Height() { return S().height; }
    static float Dpi() { return S().dpi; }
    static void SetSize(int w, int h) {
        S().width = w;
        S().height = h;
    }
    static void SetDpi(float d) { S().dpi = d; }

    struct State {
        int width = 1080;
        int height = 2340;
        float dpi = 420.0f;
    };

private:
    static State& S();
};

}  // namespace engine
