#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// CLI11 is header-only and costs seconds per file; only files that add options include it.
namespace CLI {
class App;
}  // namespace CLI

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

// Settings of one engine run, shared by `pellar run`, `pellar scenario` and commands built on them.
struct RunOptions {
    std::string mode = "application";  // application, wallpaper, preview, or none (no RunMode sent)
    std::string dataDir;               // the persistent data folder (required)
    std::string platform = "android";  // android, editor or desktop
    bool debug = false;                // a debug build
    int frames = -1;                   // frames in all; -1: 300 without a script, none beyond it with one
    float fps = 60.0f;                 // frame time is 1/fps
    uint32_t seed = 12345;
    std::string screen = "1080x2340";  // WxH in pixels
    std::string sensors = "gyro";      // gyro (gyroscope and accelerometer), accel, or none
    std::string script;                // a scenario script to run after the first frame
    std::string servicesFile;          // settings of the platform stand-ins
    std::string clock;                 // YYYY-MM-DDTHH:MM:SS: the local wall clock at the start
    std::string contentDir;            // empty: the repository's content/ found near the executable
    std::string scene;                 // the first scene: a build scene's name or a scene file; empty: index 0
    std::string logName = "pellar.log";  // the log file in the data folder (the device host's engines each keep their own)
};

// Adds the run options (and those of every registered RunExtension) to a subcommand.
void AddRunOptions(CLI::App& app, RunOptions& options);

class HostRun;

// What another area adds to every run: options of its own and calls at fixed moments. Register from
// a static initialiser; each callback may be empty.
struct RunExtension {
    std::string name;
    std::function<void(CLI::App&)> addOptions;
    // After the engine, input and data folder are set up, before the start scene loads. Returning
    // false stops the run (after logging why).
    std::function<bool(HostRun&)> start;
    std::function<void(HostRun&)> afterFrame;
    // Before the engine shuts down.
    std::function<void(HostRun&)> finish;
    // Just before each frame is stepped (the first one too): set what the frame's input must see.
    // Last, so extensions written before it keep their order of callbacks.
    std::function<void(HostRun&)> beforeFrame = nullptr;
};

// One engine run on the desktop in place of the phone: creates the engine and the scripted input,
// applies the options, loads the start scene (build index 0), steps the first frame and then sends
// "RunMode" with the mode's text to "AndroidWallpaperManager" as the Android side does, then steps
// frames or runs the scenario script. Logs go to standard error, to "pellar.log" in the data folder
// and to an in-memory capture (scenario expectations). One run at a time per process.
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

    // The whole run: Start, then the script or the frames, then Finish. The exit status: 0, 1 when a
    // scenario expectation failed, 2 when the run could not start.
    int Run();

    // Sets everything up and steps the first frame (sending RunMode after it). False, after logging
    // why, when the options or the content are unusable.
    bool Start();
    // One frame at the current frame time; nothing once the application has quit.
    void Step();
    void StepFrames(int count);
    // Frames until this much engine (unscaled) time has passed.
    void StepSeconds(double seconds);
    void SetFps(float fps);
    float FrameTime() const { return frameTime; }
    // The engine's unscaled time since start that the frame about to be stepped will have.
    double NextFrameTime() const;
    long FramesStepped() const { return framesStepped; }
    // A message from the Android side to the bridge object.
    bool SendToBridge(const std::string& operation, const std::string& text);
    // OnApplicationQuit, the engine's end, the log files closed. Run calls it; safe to call twice.
    void Finish();

    bool Started() const { return started; }
    bool HasQuit() const;
    const RunOptions& Options() const { return options; }
    const std::string& DataDir() const { return options.dataDir; }
    const std::string& ContentDir() const { return contentDir; }
    engine::Engine& GetEngine() { return *engine; }
    engine::ScriptedInput& Input() { return *input; }
    engine::CaptureLogSink& Logs() { return *capture; }
    // The run's platform stand-ins, on its data folder; installed while the run goes.
    platform::DesktopPlatformServices& Services() { return *services; }

private:
    struct Sinks;
    bool SetUp();
    void SendRunMode();

    static inline HostRun* current = nullptr;
    RunOptions options;
    std::string contentDir;
    int startIndex = 0;
    float frameTime = 1.0f / 60.0f;
    long framesStepped = 0;
    bool started = false;
    bool finished = false;
    std::unique_ptr<Sinks> sinks;
    std::unique_ptr<engine::CaptureLogSink> capture;
    std::unique_ptr<engine::ScriptedInput> input;
    std::unique_ptr<engine::SceneSource> source;
    std::unique_ptr<platform::DesktopPlatformServices> services;  // outlives the engine: components use them to the end
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace host
