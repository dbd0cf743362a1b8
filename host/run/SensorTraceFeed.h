#pragma once
#include <memory>
#include <string>

#include "host/run/SensorTrace.h"

namespace host {

class HostRun;

// `--sensor-trace FILE` on a run: a recorded device motion (SensorTrace) feeds the engine's gyroscope
// and accelerometer, sampled at each frame's time (the engine's unscaled time of the frame about to
// run). What the device reports having stays with --sensors; the trace only supplies the values, and
// it wins over values a scenario script sets. The run owns it.
class SensorTraceFeed {
public:
    // The run's trace file, loaded; null with error ("FILE: what is wrong") when it is unusable.
    [[nodiscard]] static std::unique_ptr<SensorTraceFeed> Load(HostRun& run, std::string& error);

    void BeforeFrame(HostRun& run);

private:
    explicit SensorTraceFeed(SensorTrace loaded) : trace(std::move(loaded)) {}
    SensorTrace trace;
};

}  // namespace host
