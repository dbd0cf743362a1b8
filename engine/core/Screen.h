#pragma once

namespace engine {

// The screen (or window, or offscreen target) in pixels; host settings, changed by a window resize.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static float Dpi() { return dpi; }
    static void SetSize(int w, int h) { width = w; height = h; }
    static void SetDpi(float d) { dpi = d; }

private:
    static inline int width = 1080;
    static inline int height = 2340;
    static inline float dpi = 420.0f;
};

}  // namespace engine
