/*
 * Keeps at most one child process per role and turns what it says into printed output, tally
 * counts and calls to the listener. Start and Request both pass their reply through Answer, while
 * ReportEnds finds the processes that ended by themselves, empties their slots and tells the
 * listener. Listener calls may come back in here to stop or start engines, so a slot can change
 * during such a call and must be looked at again afterwards.
 */
#include "host/device/EngineSupervisor.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/FileUtil.h"
#include "host/device/AnswerFields.h"
#include "host/device/DeviceNote.h"

namespace host {

EngineSupervisor::EngineSupervisor(const DeviceHostSettings& s, Listener& l, ScriptTally& t, std::ostream& o)
    : settings(s), listener(l), tally(t), out(o), clock(settings.clock ? *settings.clock : systemClock) {}

EngineSupervisor::~EngineSupervisor() = default;

bool EngineSupervisor::IsRunning(EngineRole role) {
    const auto& engine = engines[Slot(role)];
    return engine && engine->Running();
}

bool EngineSupervisor::Start(EngineRole role) {
    // Reports a process that ended in this slot before the new one replaces it.
    ReportEnds();
    const std::string name = RoleName(role);
    auto process = std::make_unique<EngineProcess>(name);
    std::vector<std::string> argv = {settings.program, "device-engine", "--role",        name,
                                     "--mode",         ModeText(role),  "--script-name", settings.script};
    argv.insert(argv.end(), settings.engineArgs.begin(), settings.engineArgs.end());
    // Each engine numbers its frames from 0: in one folder they would overwrite each other's.
    for (size_t i = 0; i + 1 < argv.size(); ++i)
        if (argv[i] == "--shots") argv[i + 1] = engine::FileUtil::Join(argv[i + 1], name);
    std::string error;
    if (!process->Spawn(argv, error)) {
        tally.Fail("the " + name + " engine cannot be started: " + error);
        return false;
    }
    EngineProcess::Reply ready = process->Await("ready", settings.timeoutSeconds);
    auto& engine = engines[Slot(role)];
    // Stored before the reply is looked at, because Answer and IsRunning find the process through
    // its slot.
    engine = std::move(process);
    if (!ready.answered) {
        std::string how;
        bool bad = false;
        if (engine->TakeUnexpectedEnd(how, bad)) tally.Fail("the " + name + " engine ended before it was ready, with " + how);
        else tally.Fail("the " + name + " engine did not start: " + ready.problem);
        engine.reset();
        return false;
    }
    DeviceNote("the " + name + " engine runs (pid " + std::to_string(engine->Pid()) + ")");
    Answer(role, ready);
    // The listener has just handled the calls that came with the ready line, and the engine may be
    // gone since; Started is then not sent.
    if (!IsRunning(role)) return false;
    endedBadly[Slot(role)] = false;
    listener.Started(role);
    return true;
}

void EngineSupervisor::Stop(EngineRole role) {
    if (!engines[Slot(role)]) return;
    std::string problem;
    // An engine that had already ended is reported as such, not as one that failed to stop.
    if (!engines[Slot(role)]->Running()) ReportEnds();
    else if (!engines[Slot(role)]->Stop(settings.timeoutSeconds, problem)) tally.Fail("the " + std::string(RoleName(role)) + " engine: " + problem);
    // A report above may have restarted the engine; the phone's stop ends that one too.
    engines[Slot(role)].reset();
}

// Empties the slot at once, so ReportEnds finds nothing there and the listener gets no Ended for
// it.
void EngineSupervisor::Kill(EngineRole role) {
    auto& engine = engines[Slot(role)];
    if (!engine) return;
    engine->Kill();
    engine.reset();
}

// The slot must hold a process. The listener handles the reply's calls before this returns, so the
// engine may have ended by then.
EngineProcess::Reply EngineSupervisor::Request(EngineRole role, const nlohmann::json& request) {
    EngineProcess::Reply reply = engines[Slot(role)]->Request(request, settings.timeoutSeconds);
    Answer(role, reply);
    return reply;
}

double EngineSupervisor::CpuSeconds(EngineRole role) const {
    const auto& engine = engines[Slot(role)];
    return engine ? engine->CpuSeconds() : -1.0;
}

void EngineSupervisor::Answer(EngineRole role, const EngineProcess::Reply& reply) {
    for (const std::string& text : reply.output) out << text << std::endl;
    if (reply.answered) {
        tally.Add(AnswerCount(reply.end, "passed"), AnswerCount(reply.end, "failed"));
        if (reply.end.contains("error")) {
            std::string error = AnswerText(reply.end, "error");
            tally.Fail("the " + std::string(RoleName(role)) + " engine: " + (error.empty() ? "an error it did not name" : error));
        }
    } else if (engines[Slot(role)] && !ReportEnd(role)) {
        // Reached when the engine gave no answer and has no end of its own to report, as after a
        // missed deadline.
        tally.Fail("the " + std::string(RoleName(role)) + " engine: " + reply.problem);
    }
    // Comes last because the listener may stop or replace the engine whose slot is used above.
    for (const nlohmann::json& call : reply.calls) listener.React(role, call);
}

void EngineSupervisor::ReportEnds() {
    for (EngineRole role : EngineRoles) {
        auto& engine = engines[Slot(role)];
        if (!engine || engine->Running()) continue;
        ReportEnd(role);
        // Cleared before Ended, as the listener may start a new engine in this slot, which a later
        // reset would destroy.
        engine.reset();
        listener.Ended(role, endedBadly[Slot(role)]);
    }
}

bool EngineSupervisor::ReportEnd(EngineRole role) {
    std::string how;
    bool bad = false;
    const auto& engine = engines[Slot(role)];
    if (!engine || !engine->TakeUnexpectedEnd(how, bad)) return false;
    // Kept outside the process: when Answer has already reported the end, ReportEnds gets false
    // here but still passes the right flag to the listener.
    endedBadly[Slot(role)] = bad;
    std::string text = "the " + std::string(RoleName(role)) + " engine ended with " + how;
    if (bad) tally.Fail(text);
    else DeviceNote(text);
    return true;
}

bool EngineSupervisor::RestartAfterEnd(EngineRole role) {
    std::vector<double>& ends = recentEnds[Slot(role)];
    const double now = clock.Now();
    std::erase_if(ends, [now](double at) { return now - at > 60.0; });
    // This end is added before counting, so a second one within ten seconds makes two and refuses
    // the restart.
    ends.push_back(now);
    const long within10 = std::count_if(ends.begin(), ends.end(), [now](double at) { return now - at <= 10.0; });
    if (within10 >= 2) return false;
    // Doubles with each end of the last minute: 0.5 s for the first, 1 s for the second, and 8 s
    // from the fifth on, where the shift stops at 4.
    const double backoff = 0.5 * static_cast<double>(1 << std::min<size_t>(ends.size() - 1, 4));
    DeviceNote(fmt::format("the {} engine ended; restarting it in {} s", RoleName(role), backoff));
    clock.Wait(backoff);
    // The result is not passed on: true means that a restart was tried, not that the engine runs.
    Start(role);
    return true;
}

// The next end then counts as a first one, with a back-off of 0.5 s.
void EngineSupervisor::ForgetEnds(EngineRole role) { recentEnds[Slot(role)].clear(); }

}  // namespace host
