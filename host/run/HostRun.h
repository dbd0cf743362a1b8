#pragma once
#include <string>

#include "host/run/FramePacer.h"
#include "host/run/RunBridge.h"
#include "host/run/RunConfig.h"
#include "host/run/RunExtension.h"
#include "host/run/RunObjects.h"
#include "host/run/RunOptions.h"
#include "host/run/RunPart.h"

namespace host {

// One engine run on the desktop in place of the phone: reads the options into its configuration,
// creates the platform stand-ins, the engine and the scripted input, loads the start scene (build
// index 0; in the wallpaper run mode the set wallpaper's scene with the bridge alone, when there is
// one), steps the first frame and then sends "RunMode" with the mode's text to
// "AndroidWallpaperManager" as the Android side does, then steps frames or runs the scenario script.
// Logs go to standard error, to "pellar.log" in the data folder and to an in-memory capture
// (scenario expectations). One run at a time per process.
//
// The run is made of its jobs: what it owns (RunObjects, made in order and ended in the reverse
// one), where it starts (StartScene), when frames are stepped (FramePacer) and the Android side's
// messages (RunBridge). HostRun puts them together and steps the frame.
class HostRun {
public:
    static constexpr const char* BridgeObject = RunBridge::Object;
    static constexpr int DefaultFrames = 300;

    explicit HostRun(RunOptions options);
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    static bool RegisterExtension(RunExtension extension);
    // The repository's content/ above the executable or the working folder; "" when there is none.
    static std::string DefaultContentDir();
    static HostRun* Current() { return current; }

    // The whole run: Start, then the script or the frames, then Finish. The exit status: 0; 1 when a
    // scenario expectation failed or, without a script, a scene it was asked for could not be loaded
    // (the run goes on and says so at the end); 2 when the run could not start.
    int Run();

    // Sets everything up and steps the first frame (sending RunMode after it). False, after logging
    // why, when the options or the content are unusable.
    bool Start();
    // One tick of the host's display (the frame time long). The engine steps a frame on it when the
    // frame cap allows, with the time since its last frame; otherwise the tick passes with no work.
    // Nothing once the application has quit.
    void Step();
    void StepFrames(int count);
    // Frames until this much engine (unscaled) time has passed.
    void StepSeconds(double seconds);
    void SetFps(float fps) { pacer.SetFps(fps); }
    // The unscaled frame time the host reports for the frames from now on.
    void SetFrameTime(float seconds) { pacer.SetFrameTime(seconds); }
    // What the frame just stepped cost to make, as a real-time host measured it (the window's pacer);
    // the next frame reports it (Time::FrameCost). Without it a frame costs the tick it was stepped on.
    void SetFrameCost(float seconds) { pacer.SetFrameCost(seconds); }
    float FrameTime() const { return pacer.FrameTime(); }
    // The engine's unscaled time since start that the frame about to be stepped will have.
    double NextFrameTime() const { return pacer.NextFrameTime(); }
    long FramesStepped() const { return pacer.FramesStepped(); }
    // The most frames a second the engine steps (0: one every tick): the run's --frame-cap, or the
    // battery saver's cap while that is on, or the idle rate of a still scene (IdleWhenStill) while
    // it idles, whichever is lowest. A run with no cap never idles.
    float FrameCap() const { return pacer.FrameCap(); }
    // The phone's battery saver: frames drop to BatterySaverCap and quality to its lowest level; off,
    // both return to what they were.
    void SetBatterySaver(bool on);
    bool BatterySaver() const { return pacer.BatterySaver(); }
    static constexpr float BatterySaverCap = FramePacer::BatterySaverCap;
    // The Android side shows or hides this engine (the home screen covered by an app, the screen
    // off, the preview closed). A hidden engine steps no frames: nothing is drawn, no sensor is read
    // and no work runs, while the host's time goes on (the device's wall clock moves with it). The
    // first frame once shown again is one normal frame: the scene's time continues without a jump.
    void SetVisible(bool shown);
    bool Visible() const { return pacer.Visible(); }
    // Host time that passed while hidden since the last SetVisible(false).
    double HiddenSeconds() const { return pacer.HiddenSeconds(); }
    // Frames for which the motion sensors were read (every frame stepped while the device has any).
    long SensorReads() const { return pacer.SensorReads(); }
    // A message from the Android side to the bridge object.
    bool SendToBridge(const std::string& operation, const std::string& text) { return bridge.Send(operation, text); }
    // Something reached the engine from outside (a message, the screen shown): a scene idling at a
    // low rate steps a frame on the next tick. Input given to Input() and the launcher's page offset
    // wake it by themselves.
    void Wake() { pacer.Wake(); }
    // The parts' Finish, OnApplicationQuit, the engine's end, the stand-ins' end, the log files
    // closed. Run calls it; safe to call twice.
    void Finish();

    bool Started() const { return started; }
    // Error lines logged while the run went (until Finish), and the first of them.
    int ErrorsLogged() const { return objects.ErrorsLogged(); }
    const std::string& FirstError() const { return objects.FirstError(); }
    bool HasQuit() const;
    // The checked configuration (valid once Start has read it).
    const RunConfig& Config() const { return objects.Config(); }
    const std::string& DataDir() const { return options.dataDir; }
    const std::string& ContentDir() const { return objects.ContentDir(); }
    engine::Engine& GetEngine() { return objects.GetEngine(); }
    engine::ScriptedInput& Input() { return objects.Input(); }
    engine::CaptureLogSink& Logs() { return objects.Capture(); }
    // The run's platform stand-ins, on its data folder; installed while the run goes.
    platform::DesktopPlatformServices& Services() { return objects.Services(); }
    // The run's rendering; what it wrote stays readable after Finish.
    RunRenderer& Renderer() { return objects.Renderer(); }
    // The part an extension made for this run (a programmer's fault when there is none).
    template <class T>
    T& Part() {
        for (auto& p : objects.Parts())
            if (auto* t = dynamic_cast<T*>(p.get())) return *t;
        return *static_cast<T*>(MissingPart());
    }

private:
    bool SetUp();
    [[noreturn]] static RunPart* MissingPart();

    static inline HostRun* current = nullptr;
    RunOptions options;
    bool started = false;
    bool finished = false;
    FramePacer pacer;
    RunObjects objects;
    RunBridge bridge;
};

}  // namespace host
