/*
 * Gives scenario commands access to their run and turns their words into checked numbers. A parser
 * that returns false has already reported the failure through Fail, so the command only has to
 * return. ParseCount builds on ParseInt and ParseSeconds on ParseFloat, each adding a range. Mark
 * marks the captured log and then runs the registered hooks, so that other parts can note their
 * own positions.
 */
#include "host/scenario/ScenarioContext.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {

ScenarioContext::ScenarioContext(HostRun& r, std::string f, std::ostream& o) : run(r), tally(std::move(f), o) {}

engine::ScriptedInput& ScenarioContext::Input() { return run.Input(); }
engine::CaptureLogSink& ScenarioContext::Logs() { return run.Logs(); }
const std::string& ScenarioContext::DataDir() const { return run.DataDir(); }

void ScenarioContext::StepFrames(int count) { run.StepFrames(count); }


bool ScenarioContext::ParseInt(const std::string& word, const std::string& what, long& value) {
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE) {
        Fail("expected " + what + ", got \"" + word + "\"");
        return false;
    }
    value = v;
    return true;
}

bool ScenarioContext::ParseCount(const std::string& word, const std::string& what, long& value) {
    long v = 0;
    if (!ParseInt(word, what + " (0 or more)", v)) return false;
    if (v < 0) {
        Fail("expected " + what + " (0 or more), got " + word);
        return false;
    }
    value = v;
    return true;
}

bool ScenarioContext::ParseFloat(const std::string& word, const std::string& what, float& value) {
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(word.c_str(), &end);
    // isfinite refuses inf and nan, which strtof accepts.
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        Fail("expected " + what + ", got \"" + word + "\"");
        return false;
    }
    value = v;
    return true;
}

bool ScenarioContext::ParseSeconds(const std::string& word, float& value) {
    // The number is stored before the range check, so `value` may have changed even when this
    // returns false.
    if (!ParseFloat(word, "a number of seconds", value)) return false;
    if (value < 0 || value > 86400) {
        Fail("expected seconds from 0 to 86400, got " + word);
        return false;
    }
    return true;
}

void ScenarioContext::Mark() {
    ++marks;
    Logs().Mark();
    ScenarioRegistry::RunMarkHooks(*this);
}

}  // namespace host
