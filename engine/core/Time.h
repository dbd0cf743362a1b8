#pragma once

namespace engine {

// Frame timing, set by the engine loop; the running engine's context holds it.
class Time {
public:
    static float DeltaTime() { return S().deltaTime; }                  // scaled duration of the last frame
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
    // What the last frame took to make: its share of the unscaled delta time that was work, without
    // the wait a frame cap or an idle rate adds after it. The whole delta time unless the host says.
    static float FrameCost() { return S().frameCost; }
    static double TimeSinceStart() { return S().time; }                 // scaled
    static double UnscaledTime() { return S().unscaledTime; }
    static double RealtimeSinceStartup() { return S().realtime; }
    static float TimeScale() { return S().timeScale; }
    static void SetTimeScale(float s) { S().timeScale = s < 0 ? 0 : s; }
    static float FixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float s) { S().fixedDeltaTime = s; }
    static double FixedTime() { return S().fixedTime; }
    static long FrameCount() { return S().frameCount; }
    static bool InFixedStep() { return S().inFixedStep; }

    // What the facade reads; one per engine context.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float frameCost = 0;
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        double fixedTime = 0;
        long frameCount = 0;
        bool inFixedStep = false;
    };

private:
    static State& S();
};

}  // namespace engine
