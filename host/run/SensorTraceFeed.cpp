/*
 * Loads the run's recorded motion up front and, on each BeforeFrame call, writes the motion for
 * the coming frame's time into the run's input.
 */
#include "host/run/SensorTraceFeed.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "host/run/HostRun.h"

namespace host {

std::unique_ptr<SensorTraceFeed> SensorTraceFeed::Load(HostRun& run, std::string& error) {
    const std::string& file = run.Config().sensorTrace;
    std::optional<SensorTrace> loaded = SensorTrace::Load(file, error);
    if (!loaded) return nullptr;
    // Seconds as people write them: "20 s", "2.5 s".
    engine::Log::Info(fmt::format("Sensor trace {}: {} rows, {:g} s", file, loaded->Samples().size(), loaded->Duration()));
    // This only warns: the trace is still returned and goes on setting values.
    if (run.Config().sensors == SensorSet::None)
        engine::Log::Warning("Sensor trace " + file + " given with --sensors none: the device reports no "
                             "sensors, so the scene reads touch and not the trace");
    // The constructor is private and out of reach for make_unique, hence the plain new.
    return std::unique_ptr<SensorTraceFeed>(new SensorTraceFeed(std::move(*loaded)));
}

void SensorTraceFeed::BeforeFrame(HostRun& run) {
    const SensorTrace::Sample s = trace.At(run.NextFrameTime());
    run.Input().SetGyro(s.gyro);
    run.Input().SetAcceleration(s.acceleration);
}

}  // namespace host
