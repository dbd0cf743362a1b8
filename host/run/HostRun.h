#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "host/run/RunConfig.h"
#include "host/run/RunExtension.h"
#include "host/run/RunOptions.h"
#include "host/run/RunPart.h"

namespace engine {
class Engine;
class ScriptedInput;
class CaptureLogSink;
class SceneSource;
}  // namespace engine

namespace platform {
class DesktopPlatformServices;
}  // namespace platform

namespace host {

class HotReload;
class RunRenderer;
class SensorTraceFeed;

// One engine run on the desktop in place of the phone: reads the options into its configuration,
// creates the platform stand-ins, the engine and the scripted input, loads the start scene (build
// index 0; in the wallpaper run mode the set wallpaper's scene with the bridge alone, when there is
// one), steps the first frame and then sends "RunMode" with the mode's text to
// "AndroidWallpaperManager" as the Android side does, then steps frames or runs the scenario script.
// Logs go to standard error, to "pellar.log" in the data folder and to an in-memory capture
// (scenario expectations). One run at a time per process.
//
// The run owns everything of it, made in this order and ended in the reverse one: the log sinks,
// the platform stand-ins, the engine (with its context), the input, the scene source, the sensor
// trace, the renderer, and the parts of the registered extensions.
class HostRun {
public:
    static constexpr const char* BridgeObject = "AndroidWallpaperManager";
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
    void SetFps(float fps);
    // The unscaled frame time the host reports for the frames from now on.
    void SetFrameTime(float seconds);
    // What the frame just stepped cost to make, as a real-time host measured it (the window's pacer);
    // the next frame reports it (Time::FrameCost). Without it a frame costs the tick it was stepped on.
    void SetFrameCost(float seconds);
    float FrameTime() const { return frameTime; }
    // The engine's unscaled time since start that the frame about to be stepped will have.
    double NextFrameTime() const;
    long FramesStepped() const { return framesStepped; }
    // The most frames a second the engine steps (0: one every tick): the run's --frame-cap, or the
    // battery saver's cap while that is on, or the idle rate of a still scene (IdleWhenStill) while
    // it idles, whichever is lowest. A run with no cap never idles.
    float FrameCap() const;
    // The phone's battery saver: frames drop to BatterySaverCap and quality to its lowest level; off,
    // both return to what they were.
    void SetBatterySaver(bool on);
    bool BatterySaver() const { return batterySaver; }
    static constexpr float BatterySaverCap = 30.0f;
    // The Android side shows or hides this engine (the home screen covered by an app, the screen
    // off, the preview closed). A hidden engine steps no frames: nothing is drawn, no sensor is read
    // and no work runs, while the host's time goes on (the device's wall clock moves with it). The
    // first frame once shown again is one normal frame: the scene's time continues without a jump.
    void SetVisible(bool shown);
    bool Visible() const { return visible; }
    // Host time that passed while hidden since the last SetVisible(false).
    double HiddenSeconds() const { return hiddenSeconds; }
    // Frames for which the motion sensors were read (every frame stepped while the device has any).
    long SensorReads() const { return sensorReads; }
    // A message from the Android side to the bridge object.
    bool SendToBridge(const std::string& operation, const std::string& text);
    // Something reached the engine from outside (a message, the screen shown): a scene idling at a
    // low rate steps a frame on the next tick. Input given to Input() and the launcher's page offset
    // wake it by themselves.
    void Wake() { wake = true; }
    // The parts' Finish, OnApplicationQuit, the engine's end, the stand-ins' end, the log files
    // closed. Run calls it; safe to call twice.
    void Finish();

    bool Started() const { return started; }
    // Error lines logged while the run went (until Finish), and the first of them.
    int ErrorsLogged() const;
    const std::string& FirstError() const;
    bool HasQuit() const;
    // The checked configuration (valid once Start has read it).
    const RunConfig& Config() const { return config; }
    const std::string& DataDir() const { return options.dataDir; }
    const std::string& ContentDir() const { return contentDir; }
    engine::Engine& GetEngine() { return *engine; }
    engine::ScriptedInput& Input() { return *input; }
    engine::CaptureLogSink& Logs() { return *capture; }
    // The run's platform stand-ins, on its data folder; installed while the run goes.
    platform::DesktopPlatformServices& Services() { return *services; }
    // The run's rendering; what it wrote stays readable after Finish.
    RunRenderer& Renderer() { return *renderer; }
    // The part an extension made for this run (a programmer's fault when there is none).
    template <class T>
    T& Part() {
        for (auto& p : parts)
            if (auto* t = dynamic_cast<T*>(p.get())) return *t;
        return *static_cast<T*>(MissingPart());
    }

private:
    class ErrorCounter;
    struct Sinks;
    bool SetUp();
    bool SelectStartScene();
    // The live-wallpaper service's engine starts in the set wallpaper's scene, not the start scene:
    // the catalog's screens would be built, drawn once and thrown away at every start of the
    // wallpaper. The build index of that scene; -1 for every other run, and when no wallpaper is set
    // or its name is no build scene (the start scene then, and the bridge's handling of that).
    int LiveWallpaperIndex() const;
    void SendRunMode();
    [[noreturn]] static RunPart* MissingPart();

    static inline HostRun* current = nullptr;
    RunOptions options;
    RunConfig config;
    std::string contentDir;
    int startIndex = 0;
    float frameTime = 1.0f / 60.0f;
    long framesStepped = 0;
    bool visible = true;
    long sensorReads = 0;
    bool batterySaver = false;
    int levelBeforeSaver = -1;
    double hostTime = 0;       // the host's time, advanced a tick at a time
    float sinceFrame = 0.0f;   // the ticks since the engine's last frame
    float lastFrameCost = 0.0f;  // what the engine's last frame cost; 0 before the first
    double nextFrameDue = 0;   // when the cap allows the next frame
    bool wake = false;
    float offsetAtFrame = 0.0f;  // the launcher's page offset when the last frame stepped
    double hiddenSeconds = 0;
    std::optional<engine::DateTime> hiddenAt;  // the wall clock when hidden (a virtual clock only)
    bool started = false;
    bool finished = false;
    int errors = 0;  // taken from the sinks when they go
    std::string firstError;
    std::unique_ptr<Sinks> sinks;
    std::unique_ptr<engine::CaptureLogSink> capture;
    std::unique_ptr<platform::DesktopPlatformServices> services;  // outlives the engine: components use them to the end
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScriptedInput> input;
    std::unique_ptr<engine::SceneSource> source;
    std::unique_ptr<SensorTraceFeed> sensorTrace;
    std::unique_ptr<RunRenderer> renderer;
    std::unique_ptr<HotReload> hotReload;  // window runs: what the author saves shows at once
    std::vector<std::unique_ptr<RunPart>> parts;  // in order of creation
};

}  // namespace host
