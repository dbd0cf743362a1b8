#pragma once

namespace engine {

// Frame timing, set by the engine loop. One engine runs per process at a time, so these are static.
class Time {
public:
    static float DeltaTime() { return deltaTime; }                  // scaled duration of the last frame
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static double TimeSinceStart() { return time; }                 // scaled
    static double UnscaledTime() { return unscaledTime; }
    static double RealtimeSinceStartup() { return realtime; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float s) { timeScale = s < 0 ? 0 : s; }
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static void SetFixedDeltaTime(float s) { fixedDeltaTime = s; }
    static double FixedTime() { return fixedTime; }
    static long FrameCount() { return frameCount; }
    static bool InFixedStep() { return inFixedStep; }

private:
    friend class Engine;
    static void Reset();

    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double realtime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
};

}  // namespace engine
