/*
 * Feeds a recorded motion trace to the scripted input as a run extension. Parsing the options
 * fills the file name, Start loads the trace or stops the run, BeforeFrame sets the motion ahead
 * of each frame, and Finish drops both.
 */
#include "host/SensorTraceFeed.h"

#include <optional>
#include <string>
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "host/HostRun.h"
#include "host/SensorTrace.h"

namespace host {
namespace {

// One run per process, and the option is bound when a command's options are added.
std::string traceFile;
std::optional<SensorTrace> trace;

[[maybe_unused]] const bool registered = HostRun::RegisterExtension(RunExtension{
    "sensor trace", SensorTraceFeed::AddOption, SensorTraceFeed::Start, nullptr, SensorTraceFeed::Finish,
    SensorTraceFeed::BeforeFrame});

}  // namespace

void SensorTraceFeed::AddOption(CLI::App& app) {
    // The name is global, so text left from earlier parsing is dropped before the option is bound.
    traceFile.clear();
    app.add_option("--sensor-trace", traceFile,
                   "CSV of device motion (t,gx,gy,gz,ax,ay,az in s, rad/s, g) fed to the gyroscope and "
                   "accelerometer at each frame's time; overrides the scenario's gyro and accel values");
}

bool SensorTraceFeed::Start(HostRun& run) {
    trace.reset();
    // No file is a success: the trace stays empty and BeforeFrame returns at once.
    if (traceFile.empty()) return true;
    std::string error;
    trace = SensorTrace::Load(traceFile, error);
    if (!trace) {
        engine::Log::Error("Bad sensor trace " + error);
        return false;
    }
    engine::Log::Info("Sensor trace " + traceFile + ": " + std::to_string(trace->Samples().size()) + " rows, " +
                      std::to_string(trace->Duration()) + " s");
    if (run.Options().sensors == "none")
        engine::Log::Warning("Sensor trace " + traceFile + " given with --sensors none: the device reports no "
                             "sensors, so the scene reads touch and not the trace");
    return true;
}

void SensorTraceFeed::BeforeFrame(HostRun& run) {
    if (!trace) return;
    // Samples at the coming frame's time: after 1.00 s at 50 fps that is 1.02 s. Setting both
    // values each frame replaces what a script set in between.
    const SensorTrace::Sample s = trace->At(run.NextFrameTime());
    run.Input().SetGyro(s.gyro);
    run.Input().SetAcceleration(s.acceleration);
}

void SensorTraceFeed::Finish(HostRun&) {
    trace.reset();
    traceFile.clear();
}

}  // namespace host
