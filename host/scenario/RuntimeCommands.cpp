// Scenario commands for the wallpaper runtime's engine state: the quality level, bodies, particles
// and the frame time the host reports (docs/scenarios.md, section "Quality, physics and particles").
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/QualitySettings.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

std::string Vec(const engine::Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// Null means the failure has already been reported, so callers return without a message of their
// own. BodyAt relies on that: it adds its own only for an object that exists but has no Rigidbody.
engine::SceneObject* ObjectAt(ScenarioContext& ctx, const std::string& path) {
    engine::SceneObject* o = ctx.Run().GetEngine().Scenes().FindObjectByPath(path);
    if (!o) ctx.Fail("no object at " + Quoted(path));
    return o;
}

engine::Rigidbody* BodyAt(ScenarioContext& ctx, const std::string& path) {
    engine::SceneObject* o = ObjectAt(ctx, path);
    if (!o) return nullptr;
    engine::Rigidbody* b = o->GetComponent<engine::Rigidbody>();
    if (!b) ctx.Fail(Quoted(path) + " has no Rigidbody");
    return b;
}

void FrameTime(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected frametime SECONDS");
    float s = 0;
    if (!ctx.ParseFloat(w[0], "a frame time in seconds", s)) return;
    // Zero must stay out because RemoteWait divides its limit by the run's frame time; 10 itself
    // is let through.
    if (!(s > 0.0f && s <= 10.0f)) return ctx.Fail("expected a frame time above 0 and at most 10 seconds, got " + w[0]);
    ctx.Run().SetFrameTime(s);
}

// Compares the raw rest of the line, not the words, so a level name with spaces can be expected.
void ExpectQuality(ScenarioContext& ctx, const Words&, const std::string& rest) {
    if (rest.empty()) return ctx.Fail("expected expect quality NAME");
    const std::string& now = engine::QualitySettings::Current().CurrentLevel().name;
    ctx.Expect(now == rest, "quality level " + Quoted(rest), Quoted(now));
}

// expect position|velocity PATH X Y Z TOLERANCE
void ExpectVector(ScenarioContext& ctx, const Words& w, bool velocity) {
    const char* usage = velocity ? "expected expect velocity PATH X Y Z TOLERANCE"
                                 : "expected expect position PATH X Y Z TOLERANCE";
    if (w.size() != 5) return ctx.Fail(usage);
    // Holds X, Y, Z and the tolerance, read from w[1] to w[4]; w[0] is the path. ParseFloat
    // reports a bad word itself.
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!ctx.ParseFloat(w[static_cast<std::size_t>(i + 1)], "a number", v[i])) return;
    // A tolerance of 0 is allowed and asks for exact equality.
    if (!(v[3] >= 0)) return ctx.Fail("expected a tolerance of 0 or more, got " + w[4]);
    engine::Vector3 got;
    // Velocity needs a Rigidbody on the object, position only the object itself.
    if (velocity) {
        engine::Rigidbody* b = BodyAt(ctx, w[0]);
        if (!b) return;
        got = b->Velocity();
    } else {
        engine::SceneObject* o = ObjectAt(ctx, w[0]);
        if (!o) return;
        got = o->GetTransform().Position();
    }
    const engine::Vector3 want(v[0], v[1], v[2]);
    // Each axis is tested by itself with the limit included, so the accepted region is a box, not
    // a sphere. With tolerance 0.5, a result off by 0.5 on all three axes passes although it is
    // about 0.87 away. A NaN coordinate fails, since its comparison is false.
    const bool ok = std::fabs(got.x - want.x) <= v[3] && std::fabs(got.y - want.y) <= v[3] &&
                    std::fabs(got.z - want.z) <= v[3];
    ctx.Expect(ok, Quoted(w[0]) + (velocity ? " velocity " : " position ") + Vec(want) + " within " + w[4], Vec(got));
}

// Takes the path from the raw rest of the line, so it may contain spaces, unlike the one-word
// paths of the position, velocity and particle checks. Both commands come here and differ only in
// the state they want.
void ExpectSleeping(ScenarioContext& ctx, const std::string& path, bool sleeping) {
    if (path.empty()) return ctx.Fail(sleeping ? "expected expect sleeping PATH" : "expected expect awake PATH");
    engine::Rigidbody* b = BodyAt(ctx, path);
    if (!b) return;
    ctx.Expect(b->IsSleeping() == sleeping, Quoted(path) + (sleeping ? " sleeping" : " awake"),
               b->IsSleeping() ? "sleeping" : "awake");
}

// expect particles PATH OP N: the live particles of the particle system at PATH.
void ExpectParticles(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 3) return ctx.Fail("expected expect particles PATH OP N (OP one of <, <=, =, >=, >)");
    const std::string& op = w[1];
    if (op != "<" && op != "<=" && op != "=" && op != ">=" && op != ">")
        return ctx.Fail("expected one of <, <=, =, >=, > as the comparison, got " + Quoted(op));
    long n = 0;
    if (!ctx.ParseCount(w[2], "a number of particles", n)) return;
    engine::SceneObject* o = ObjectAt(ctx, w[0]);
    if (!o) return;
    const engine::ParticleSystem* ps = o->GetComponent<engine::ParticleSystem>();
    if (!ps) return ctx.Fail(Quoted(w[0]) + " has no ParticleSystem");
    const long count = ps->ParticleCount();
    // The last branch stands for ">" alone, because the check above has let only the five
    // comparisons through; a new operator has to be added in both places. With 10 live particles,
    // `>= 10` passes and `> 10` does not.
    const bool ok = op == "<" ? count < n : op == "<=" ? count <= n : op == "=" ? count == n : op == ">=" ? count >= n : count > n;
    ctx.Expect(ok, Quoted(w[0]) + " particles " + op + " " + w[2], std::to_string(count));
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("frametime", FrameTime);
    ScenarioRegistry::Register("expect quality", ExpectQuality);
    // The lambdas give ExpectVector, and ExpectSleeping below, the three-parameter form of the
    // other handlers and fix which variant runs.
    ScenarioRegistry::Register("expect position",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectVector(c, w, false); });
    ScenarioRegistry::Register("expect velocity",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectVector(c, w, true); });
    ScenarioRegistry::Register("expect sleeping",
                               [](ScenarioContext& c, const Words&, const std::string& r) { ExpectSleeping(c, r, true); });
    ScenarioRegistry::Register("expect awake",
                               [](ScenarioContext& c, const Words&, const std::string& r) { ExpectSleeping(c, r, false); });
    ScenarioRegistry::Register("expect particles", ExpectParticles);
    return true;
}();

}  // namespace
}  // namespace host
