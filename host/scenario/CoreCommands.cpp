// Scenario commands for time, messages, input, the wall clock and the engine's own state
// (docs/scenarios.md, sections "Time", "Messages", "Input", "Clock", "Expectations").
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// Tests the argument count, both bounds included, and fails the scenario line itself, so a handler
// only has to return on false. With usage "wait SECONDS" and two words the message ends "expected
// wait SECONDS, got 2 arguments".
bool Arity(ScenarioContext& ctx, const Words& w, size_t min, size_t max, const char* usage) {
    if (w.size() >= min && w.size() <= max) return true;
    ctx.Fail(std::string("expected ") + usage + ", got " + std::to_string(w.size()) + " argument" + (w.size() == 1 ? "" : "s"));
    return false;
}

// Reads count words starting at w[from] into out. It does no bounds check, so the caller must have
// checked the size of w first. It stops at the first word that is not a number and may leave out
// partly filled, so use out only after a true result.
bool ParseVector(ScenarioContext& ctx, const Words& w, size_t from, size_t count, float* out) {
    for (size_t i = 0; i < count; ++i)
        if (!ctx.ParseFloat(w[from + i], "a number", out[i])) return false;
    return true;
}

// ---- time ----

void Frames(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 1, 1, "frames N")) return;
    long n = 0;
    if (!ctx.ParseInt(w[0], "a number of frames (0 or more)", n)) return;
    // The range is checked while n is still a long, so the cast to int below cannot lose digits. 0
    // is accepted.
    if (n < 0 || n > 10'000'000) {
        ctx.Fail("expected a number of frames from 0 to 10000000, got " + w[0]);
        return;
    }
    ctx.StepFrames(static_cast<int>(n));
}

void Wait(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 1, 1, "wait SECONDS")) return;
    float s = 0;
    if (ctx.ParseSeconds(w[0], s)) ctx.Run().StepSeconds(s);
}

void Fps(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 1, 1, "fps F")) return;
    float f = 0;
    if (!ctx.ParseFloat(w[0], "frames per second", f)) return;
    // Written as a negated "inside the range" test so that NaN is refused too: comparisons with
    // NaN are false, and a plain f < 0.1f || f > 1000.0f would let it through.
    if (!(f >= 0.1f && f <= 1000.0f)) {
        ctx.Fail("expected frames per second from 0.1 to 1000, got " + w[0]);
        return;
    }
    ctx.Run().SetFps(f);
}

// ---- messages ----

void Send(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    // Only a lower bound, because TEXT may run to any number of words.
    if (w.size() < 2) {
        ctx.Fail("expected send OBJECT OPERATION [TEXT]");
        return;
    }
    // The text is cut from the raw rest of the line after OBJECT and OPERATION, not taken from the
    // split words, so a message may hold blanks.
    ctx.Run().GetEngine().SendMessage(w[0], w[1], ScenarioRegistry::RestAfter(rest, 2));
}

void Android(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.empty()) {
        ctx.Fail("expected android OPERATION [TEXT]");
        return;
    }
    ctx.Run().SendToBridge(w[0], ScenarioRegistry::RestAfter(rest, 1));
}

// ---- input ----

void Key(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 1, 1, "key NAME")) return;
    engine::KeyCode k = engine::Input::ParseKey(w[0]);
    // None stands for a name that was not recognised, so it can never be tapped as a key.
    if (k == engine::KeyCode::None) {
        ctx.Fail("expected a key name such as Escape, Return, Space, A or F1, got " + Quoted(w[0]));
        return;
    }
    ctx.Input().TapKey(k);
}

void PointerDown(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 2, 2, "pointer down X Y")) return;
    float p[2];
    if (ParseVector(ctx, w, 0, 2, p)) ctx.Input().PointerDown({p[0], p[1]});
}

void PointerMove(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 2, 2, "pointer move X Y")) return;
    float p[2];
    if (ParseVector(ctx, w, 0, 2, p)) ctx.Input().PointerMove({p[0], p[1]});
}

void PointerUp(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 0, 0, "pointer up")) return;
    ctx.Input().PointerUp();
}

void Touches(ScenarioContext& ctx, const Words& w, const std::string&) {
    // Handled before the pair check, which would refuse this single word as an odd count.
    if (w.size() == 1 && w[0] == "none") {
        ctx.Input().SetTouches({});
        return;
    }
    // The message spells the limit out as 10 pairs, so keep it in step with MaxTouches.
    if (w.empty() || w.size() % 2 != 0 || w.size() > 2 * engine::InputFrame::MaxTouches) {
        ctx.Fail("expected touches X1 Y1 [X2 Y2 ...] (up to 10 pairs) or touches none");
        return;
    }
    // The points are gathered first and handed over in one call, so a bad word anywhere leaves the
    // current touches as they were. "10 20 30 40" gives two touches, (10, 20) and (30, 40).
    std::vector<engine::Vector2> points;
    for (size_t i = 0; i < w.size(); i += 2) {
        float p[2];
        if (!ParseVector(ctx, w, i, 2, p)) return;
        points.push_back({p[0], p[1]});
    }
    ctx.Input().SetTouches(points);
}

void Gyro(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 3, 3, "gyro X Y Z")) return;
    float v[3];
    if (ParseVector(ctx, w, 0, 3, v)) ctx.Input().SetGyro({v[0], v[1], v[2]});
}

void Accel(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 3, 3, "accel X Y Z")) return;
    float v[3];
    if (ParseVector(ctx, w, 0, 3, v)) ctx.Input().SetAcceleration({v[0], v[1], v[2]});
}

// ---- clock ----

void SetClock(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 1, 1, "clock YYYY-MM-DDTHH:MM:SS")) return;
    auto t = engine::DateTime::Parse(w[0]);
    if (!t) {
        ctx.Fail("expected a time YYYY-MM-DDTHH:MM:SS, got " + Quoted(w[0]));
        return;
    }
    // Set is static: the new time goes to the engine's clock itself, not to this context.
    engine::Clock::Set(*t);
}

// ---- expectations ----

void ExpectLog(ScenarioContext& ctx, const Words&, const std::string& rest) {
    if (rest.empty()) return ctx.Fail("expected expect log TEXT");
    ctx.Expect(ctx.Logs().Contains(rest), "a log line containing " + Quoted(rest), "none");
}

void ExpectNoLog(ScenarioContext& ctx, const Words&, const std::string& rest) {
    if (rest.empty()) return ctx.Fail("expected expect no-log TEXT");
    // A negative index means no line matched. Otherwise it selects the offending line, which the
    // failure then quotes in full.
    int at = ctx.Logs().IndexOf(rest);
    std::string got = "none";
    if (at >= 0) got = Quoted(ctx.Logs().Lines()[static_cast<size_t>(at)].text);
    ctx.Expect(at < 0, "no log line containing " + Quoted(rest), got);
}

// The count is the last word and the text is all that precedes the last blank: "scene loaded 2"
// looks for "scene loaded" and expects exactly 2 lines. A count of 0 asks for no such line.
void ExpectCountLog(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2) return ctx.Fail("expected expect count log TEXT N");
    long n = 0;
    if (!ctx.ParseCount(w.back(), "a count of lines", n)) return;
    // The text is everything before the count.
    std::string text = ScenarioRegistry::Unquote(rest.substr(0, rest.find_last_of(" \t")));
    int count = ctx.Logs().Count(text);
    ctx.Expect(count == n, std::to_string(n) + " log lines containing " + Quoted(text), std::to_string(count));
}

void ExpectActive(ScenarioContext& ctx, const std::string& path, bool active) {
    if (path.empty()) return ctx.Fail(active ? "expected expect active PATH" : "expected expect inactive PATH");
    engine::SceneObject* o = ctx.Run().GetEngine().Scenes().FindObjectByPath(path);
    std::string got = !o ? "no object at that path" : o->ActiveInHierarchy() ? "active" : "inactive";
    // A missing object fails both forms, so a mistyped path cannot make "expect inactive" pass.
    ctx.Expect(o && o->ActiveInHierarchy() == active, Quoted(path) + (active ? " active" : " inactive"), got);
}

void ExpectScene(ScenarioContext& ctx, const Words&, const std::string& rest) {
    if (rest.empty()) return ctx.Fail("expected expect scene NAME");
    engine::Scene* s = ctx.Run().GetEngine().Scenes().GetActiveScene();
    // Without an active scene the name is empty, which never equals rest, as that was checked
    // above.
    std::string name = s ? s->Name() : std::string();
    ctx.Expect(name == rest, "active scene " + Quoted(rest), Quoted(name));
}

// The store keeps no type a caller can ask for: probe it with two defaults per kind.
std::string PrefText(const std::string& key, bool& present) {
    using engine::PlayerPrefs;
    present = PlayerPrefs::HasKey(key);
    if (!present) return {};
    // A default that no ordinary preference would hold, thanks to the leading control character.
    // Getting anything else back means the key holds a string.
    const std::string none = "\x01none";
    std::string s = PlayerPrefs::GetString(key, none);
    if (s != none) return s;
    // With no integer under the key each call returns its own default, and the two differ. A
    // stored integer comes back the same from both, even when it is INT_MIN or INT_MAX, which a
    // single default could not tell apart.
    if (PlayerPrefs::GetInt(key, INT_MIN) == PlayerPrefs::GetInt(key, INT_MAX))
        return std::to_string(PlayerPrefs::GetInt(key));
    char buf[64];
    // %g keeps six significant digits, so a stored 0.1f reads "0.1" rather than its longer exact
    // value.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(PlayerPrefs::GetFloat(key)));
    return buf;
}

void ExpectPref(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2) return ctx.Fail("expected expect pref KEY VALUE");
    const std::string& key = w[0];
    std::string want = ScenarioRegistry::RestAfter(rest, 1);
    bool present = false;
    std::string value = PrefText(key, present);
    // Exact text comes first, which settles strings and integers. The numeric comparison below is
    // only a second chance.
    bool ok = present && value == want;
    // Floats compare by value: "0.5" and "0.50" mean the same.
    if (present && !ok) {
        char* e1 = nullptr;
        char* e2 = nullptr;
        double a = std::strtod(value.c_str(), &e1), b = std::strtod(want.c_str(), &e2);
        // Both texts must be numbers to their last character. The empty checks matter because
        // strtod reads nothing from "" and stops at its terminator, which would pass as 0. The
        // tolerance is relative above 1 and absolute below: 0.002 for a wanted 2000, 0.000001 for
        // 0.5.
        if (!value.empty() && !want.empty() && *e1 == '\0' && *e2 == '\0') ok = std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b));
    }
    ctx.Expect(ok, "preference " + key + " = " + Quoted(want), present ? Quoted(value) : "no such key");
}

void MarkCommand(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!Arity(ctx, w, 0, 0, "mark")) return;
    ctx.Mark();
}

// The lambda runs while this object's statics are initialised, which is what adds the commands.
// Nothing refers to the variable, so a linker may drop this object file if it is taken from a
// static library.
[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("frames", Frames);
    ScenarioRegistry::Register("wait", Wait);
    ScenarioRegistry::Register("fps", Fps);
    ScenarioRegistry::Register("send", Send);
    ScenarioRegistry::Register("android", Android);
    ScenarioRegistry::Register("key", Key);
    ScenarioRegistry::Register("pointer down", PointerDown);
    ScenarioRegistry::Register("pointer move", PointerMove);
    ScenarioRegistry::Register("pointer up", PointerUp);
    ScenarioRegistry::Register("touches", Touches);
    ScenarioRegistry::Register("gyro", Gyro);
    ScenarioRegistry::Register("accel", Accel);
    ScenarioRegistry::Register("clock", SetClock);
    ScenarioRegistry::Register("expect log", ExpectLog);
    ScenarioRegistry::Register("expect no-log", ExpectNoLog);
    ScenarioRegistry::Register("expect count log", ExpectCountLog);
    // The handler signature has no room for the flag, so two small lambdas fix it. They pass the
    // whole rest of the line as the path, so object names may hold blanks.
    ScenarioRegistry::Register("expect active", [](ScenarioContext& c, const Words&, const std::string& r) { ExpectActive(c, r, true); });
    ScenarioRegistry::Register("expect inactive", [](ScenarioContext& c, const Words&, const std::string& r) { ExpectActive(c, r, false); });
    ScenarioRegistry::Register("expect scene", ExpectScene);
    ScenarioRegistry::Register("expect pref", ExpectPref);
    ScenarioRegistry::Register("mark", MarkCommand);
    return true;
}();

}  // namespace
}  // namespace host
