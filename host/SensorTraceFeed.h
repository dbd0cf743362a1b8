#pragma once

namespace CLI {
class App;
}  // namespace CLI

namespace host {

class HostRun;

// `--sensor-trace FILE` on a run: a recorded device motion (SensorTrace) feeds the engine's gyroscope
// and accelerometer, sampled at each frame's time (the engine's unscaled time of the frame about to
// run). What the device reports having stays with --sensors; the trace only supplies the values, and
// it wins over values a scenario script sets. Every run command gets the option with the run options;
// a command that builds its own options adds it with AddOption. One run per process.
class SensorTraceFeed {
public:
    static void AddOption(CLI::App& app);
    // Loads the trace asked for, if any; false after logging why the file is unusable.
    static bool Start(HostRun& run);
    static void BeforeFrame(HostRun& run);
    static void Finish(HostRun& run);
};

}  // namespace host
