#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "host/run/RenderOutputs.h"
#include "host/run/RunOptions.h"

namespace host {

// The run mode the Android side sends after the first frame, or none (a scene on its own).
enum class RunModeOption { Application, Wallpaper, Preview, None };
// What the run's frames are drawn with: the GLES backend (pixels), or the null backend, which draws
// every frame headless and records it, for runs that need no pixels.
enum class BackendOption { Gles, Null };
// The motion sensors the device has.
enum class SensorSet { GyroscopeAndAccelerometer, Accelerometer, None };

// One run's settings, read and checked once from RunOptions: what the run uses, typed.
struct RunConfig {
    RunModeOption mode = RunModeOption::Application;
    std::string dataDir;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    bool debug = false;
    int frames = -1;  // -1: the default (300 without a script, none beyond it with one)
    float fps = 60.0f;
    float frameCap = 60.0f;  // 0: no cap
    uint32_t seed = 12345;
    int screenWidth = 1080;
    int screenHeight = 2340;
    SensorSet sensors = SensorSet::GyroscopeAndAccelerometer;
    std::string script;
    std::string servicesFile;
    std::optional<engine::DateTime> clock;  // none: the system's time
    std::string contentDir;                 // empty: the repository's content/
    std::string scene;
    std::string logName = "pellar.log";
    std::string logFile;  // empty: logName in the data folder
    std::string sensorTrace;
    BackendOption backend = BackendOption::Gles;
    RenderOutputs render;

    // The configuration, or nothing with error saying which option is bad and what was expected.
    [[nodiscard]] static std::optional<RunConfig> Parse(const RunOptions& options, std::string& error);

    static const char* ModeName(RunModeOption mode);
    bool UsesNullBackend() const { return backend == BackendOption::Null; }
    bool HasGyroscope() const { return sensors == SensorSet::GyroscopeAndAccelerometer; }
    bool HasAccelerometer() const { return sensors != SensorSet::None; }
};

}  // namespace host
