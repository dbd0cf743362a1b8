#pragma once
#include <optional>

#include "engine/core/DateTime.h"

namespace host {

// When the host's display ticks step an engine frame, and with what times. A tick is the frame time
// long; the engine steps a frame on it when the frame cap allows, with the time of the ticks since
// its last frame. The cap is the run's --frame-cap, or the battery saver's while that is on, or the
// idle rate of a still scene (IdleWhenStill) while it idles, whichever is lowest; an idling scene
// wakes on the tick input or a message reaches it. A hidden engine steps no frames while the host's
// time (and a virtual wall clock with it) goes on. Main thread only.
class FramePacer {
public:
    static constexpr float BatterySaverCap = 30.0f;

    // What a frame due on this tick is stepped with.
    struct Frame {
        float deltaTime = 0.0f;  // the ticks since the last frame, summed as the frame times they were
        float cost = 0.0f;       // what the last frame cost to make
    };

    void Configure(float fps, float frameCap);

    // The start of a tick. False when the engine is hidden (only the host's time moves on).
    bool BeginTick();
    // Whether the scene idles at a low rate on this tick (after BeginTick).
    bool Idle() const { return tickIdle; }
    // The frame this tick steps, if the cap lets one; inputPending: input waits for the engine.
    std::optional<Frame> FrameDue(bool inputPending);
    // The frame read the motion sensors.
    void CountSensorRead() { ++sensorReads; }
    // After the engine stepped the frame FrameDue gave.
    void FrameStepped();

    float FrameTime() const { return frameTime; }
    void SetFps(float fps);
    void SetFrameTime(float seconds);
    void SetFrameCost(float seconds);
    // The engine's unscaled time since start that the frame about to be stepped will have.
    double NextFrameTime() const;
    long FramesStepped() const { return framesStepped; }
    long SensorReads() const { return sensorReads; }
    float FrameCap() const;
    void SetBatterySaver(bool on);
    bool BatterySaver() const { return batterySaver; }
    void SetVisible(bool shown);
    bool Visible() const { return visible; }
    double HiddenSeconds() const { return hiddenSeconds; }
    void Wake() { wake = true; }

private:
    float frameTime = 1.0f / 60.0f;
    float frameCap = 0.0f;  // the run's own cap; 0 for none
    long framesStepped = 0;
    bool visible = true;
    long sensorReads = 0;
    bool batterySaver = false;
    int levelBeforeSaver = -1;
    double hostTime = 0;         // the host's time, advanced a tick at a time
    float sinceFrame = 0.0f;     // the ticks since the engine's last frame
    float lastFrameCost = 0.0f;  // what the engine's last frame cost; 0 before the first
    double nextFrameDue = 0;     // when the cap allows the next frame
    bool wake = false;
    float offsetAtFrame = 0.0f;  // the launcher's page offset when the last frame stepped
    float tickCap = 0.0f;        // the cap at the start of this tick
    bool tickIdle = false;
    double hiddenSeconds = 0;
    std::optional<engine::DateTime> hiddenAt;  // the wall clock when hidden (a virtual clock only)
};

}  // namespace host
