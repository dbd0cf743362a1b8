#pragma once

namespace app {

// The home screen's horizontal page offset as the launcher last reported it: 0 on the first page,
// 1 on the last. The Android side sends it to the bridge object ("WallpaperOffsets"); the motion
// input reads it as a parallax input. The running engine's (a new one starts at 0). Main thread only.
class LauncherOffset {
public:
    LauncherOffset() = delete;
    static void Set(float x);
    static float Get();
};

}  // namespace app
