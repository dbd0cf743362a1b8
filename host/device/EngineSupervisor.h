#pragma once
#include <array>
#include <iosfwd>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device/DeviceClock.h"
#include "host/device/DeviceHostSettings.h"
#include "host/device/EngineProcess.h"
#include "host/device/EngineRole.h"
#include "host/scenario/ScriptTally.h"

namespace host {

// The phone's engine processes: starts one per role (`pellar device-engine`), sends it requests,
// stops or kills it, notices when it ends without being ended, and starts it again after a back-off
// on the device clock. What an answer holds (output, results, errors) it prints and counts; the
// calls in an answer, a finished start and an unplanned end go to its listener, which may start,
// stop or ask any engine in turn: nothing here holds a reference across those calls.
class EngineSupervisor {
public:
    class Listener {
    public:
        // One bridge call an engine made in an answer, in the order they came.
        virtual void React(EngineRole role, const nlohmann::json& call) = 0;
        // The engine is ready and its ready answer taken.
        virtual void Started(EngineRole role) = 0;
        // The engine ended without the host ending it and its place is free; failed when its last
        // reported end was a failure (an exit with status 0 is the engine ending itself).
        virtual void Ended(EngineRole role, bool failed) = 0;

    protected:
        virtual ~Listener() = default;
    };

    EngineSupervisor(const DeviceHostSettings& settings, Listener& listener, ScriptTally& tally, std::ostream& out);
    ~EngineSupervisor();  // an engine still running is killed with its process object

    bool IsRunning(EngineRole role);
    // Starts the engine and waits until it is ready; false, after a failure line, when it is not.
    bool Start(EngineRole role);
    // Asks the engine to end and frees its place (an end it made on its own is reported first).
    void Stop(EngineRole role);
    // Ends the engine at once, as the system ends a process, and frees its place.
    void Kill(EngineRole role);
    // Sends one request to a running engine and takes its answer; the answer is returned as read.
    EngineProcess::Reply Request(EngineRole role, const nlohmann::json& request);
    // The engine's processor time so far, in seconds; -1 when it has ended or has no process.
    double CpuSeconds(EngineRole role) const;

    // Reports engines that ended without the host ending them (a failure unless with status 0),
    // and frees their places.
    void ReportEnds();
    // Counts an unplanned end of the engine and starts it again after a back-off: twice as long for
    // each end within the last minute, 0.5 s to 8 s. False, without a start, at its second end within
    // 10 s: it keeps crashing.
    bool RestartAfterEnd(EngineRole role);
    // Forgets the engine's past ends (what runs there now is new).
    void ForgetEnds(EngineRole role);

private:
    void Answer(EngineRole role, const EngineProcess::Reply& reply);
    // The same report as ReportEnds for one engine, keeping its place; false when there was nothing
    // to report.
    bool ReportEnd(EngineRole role);

    const DeviceHostSettings& settings;
    Listener& listener;
    ScriptTally& tally;
    std::ostream& out;
    DeviceClock systemClock;
    DeviceClock& clock;  // settings.clock, or the system's
    std::array<std::unique_ptr<EngineProcess>, 3> engines;
    std::array<bool, 3> endedBadly{};                // the engine's last reported end was a failure
    std::array<std::vector<double>, 3> recentEnds;   // clock seconds of its unplanned ends in the last minute
};

}  // namespace host
