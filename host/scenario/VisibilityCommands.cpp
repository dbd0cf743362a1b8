// Scenario commands for what the Android side tells an engine about being seen and about the
// battery, and for the counts that show what an engine did (docs/scenarios.md, section "Visibility
// and power").
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// Other words are turned away first, so the one comparison with "shown" settles the flag: "hidden"
// gives false.
void Visibility(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1 || (w[0] != "shown" && w[0] != "hidden")) return ctx.Fail("expected visibility shown|hidden");
    ctx.Run().SetVisible(w[0] == "shown");
}

// Works like Visibility: after the check, anything that is not "on" must be "off".
void BatterySaver(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1 || (w[0] != "on" && w[0] != "off")) return ctx.Fail("expected battery-saver on|off");
    ctx.Run().SetBatterySaver(w[0] == "on");
}

void ExpectFrameCount(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect frame-count N");
    long n = 0;
    // ParseCount refuses a negative number with its own message, so n is 0 or more from here on.
    if (!ctx.ParseCount(w[0], "a number of frames", n)) return;
    const long now = engine::Time::FrameCount();
    // The count must match exactly, so the frames stepped by earlier commands, such as the two of
    // a tap, have to be reckoned into N.
    ctx.Expect(now == n, "frame count " + w[0], std::to_string(now));
}

// Compares the run's count as it stands with N, not its growth since a mark.
void ExpectSensorReads(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect sensor-reads N");
    long n = 0;
    if (!ctx.ParseCount(w[0], "a number of sensor reads", n)) return;
    const long now = ctx.Run().SensorReads();
    ctx.Expect(now == n, w[0] + " sensor reads", std::to_string(now));
}

// The scene's (scaled) time since start, to a tenth of a millisecond.
void ExpectEngineTime(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect engine-time SECONDS");
    float s = 0;
    if (!ctx.ParseFloat(w[0], "a time in seconds", s)) return;
    const double now = engine::Time::TimeSinceStart();
    // The time is a double and the wanted value a float, so they are compared with a margin: for
    // 2.5, a time of 2.50005 passes and 2.5002 fails. Six decimals in the message show differences
    // smaller than the margin.
    ctx.Expect(std::abs(now - static_cast<double>(s)) <= 1e-4, "engine time " + w[0] + " s", fmt::format("{:.6f} s", now));
}

void ExpectClock(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected expect clock YYYY-MM-DDTHH:MM:SS");
    // Parse serves only to refuse a malformed time here; its result is not kept. Without it a
    // typing error would read as a clock that is wrong.
    if (!engine::DateTime::Parse(w[0])) return ctx.Fail("expected a time YYYY-MM-DDTHH:MM:SS, got \"" + w[0] + "\"");
    const std::string now = engine::Clock::Now().ToString();
    // Compared as text, so the word must equal the clock's own string character for character.
    ctx.Expect(now == w[0], "the wall clock at " + w[0], now);
}

// Runs before main, like the other command files. The prefix words are gone when a handler is
// called: "expect frame-count 30" reaches ExpectFrameCount with the single word "30", which is why
// the handlers here check for a size of 1.
[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("visibility", Visibility);
    ScenarioRegistry::Register("battery-saver", BatterySaver);
    ScenarioRegistry::Register("expect frame-count", ExpectFrameCount);
    ScenarioRegistry::Register("expect sensor-reads", ExpectSensorReads);
    ScenarioRegistry::Register("expect engine-time", ExpectEngineTime);
    ScenarioRegistry::Register("expect clock", ExpectClock);
    return true;
}();

}  // namespace
}  // namespace host
