#pragma once
#include <csignal>
#include <cstdint>
#include <string>

#include "host/run/RenderOutputs.h"

// CLI11 is header-only and costs seconds per file; only files that add options include it.
namespace CLI {
class App;
}  // namespace CLI

namespace host {

// The settings of one engine run as given (on the command line, or set by a command or a test),
// shared by `pellar run`, `pellar scenario` and the commands built on them. Nothing here is checked:
// RunConfig::Parse reads and checks it once, into the typed configuration the run uses.
struct RunOptions {
    std::string mode = "application";  // application, wallpaper, preview, or none (no RunMode sent)
    std::string dataDir;               // the persistent data folder (required)
    std::string platform = "android";  // android, editor or desktop
    bool debug = false;                // a debug build
    int frames = -1;                   // frames in all; -1: 300 without a script, none beyond it with one
    float fps = 60.0f;                 // frame time is 1/fps: the host's display ticks
    float frameCap = 60.0f;            // the most frames a second the engine steps; 0: one every tick
    uint32_t seed = 12345;
    std::string screen = "1080x2340";  // WxH in pixels
    std::string sensors;               // gyro (gyroscope and accelerometer), accel, or none; empty: the host's
                                       // (gyro, or none in a window run without a trace: the mouse drags)
    std::string script;                // a scenario script to run after the first frame
    std::string servicesFile;          // settings of the platform stand-ins
    std::string clock;                 // YYYY-MM-DDTHH:MM:SS: the local wall clock at the start
    std::string contentDir;            // empty: the repository's content/ found near the executable
    std::string scene;                 // the first scene: a build scene's name or a scene file; empty: index 0
    std::string logName = "pellar.log";  // the log file in the data folder (the device host's engines each keep their own)
    std::string logFile;               // the log file elsewhere (a render keeps it beside its output); empty: logName
    std::string logTag;                // starts every standard-error line (the device host's engines: their role)
    std::string sensorTrace;           // a CSV of device motion fed to the sensors at each frame's time
    std::string backend = "gles";      // gles (pixels), or null: every frame drawn on the null backend,
                                       // recorded, no pixels (no outputs, screenshots or GPU)
    RenderOutputs render;
    // Set from a signal handler: the run ends after the frame it is in and finishes its outputs (a
    // video is closed as a whole file with the frames rendered so far).
    const volatile std::sig_atomic_t* interrupt = nullptr;
};

// Adds the run options to a subcommand, bound to options.
void AddRunOptions(CLI::App& app, RunOptions& options);
// `--sensor-trace FILE` alone, for a command that builds its own options.
void AddSensorTraceOption(CLI::App& app, RunOptions& options);

}  // namespace host
