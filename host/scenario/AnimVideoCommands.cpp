// Scenario expectations on animation state machines and video players (docs/scenarios.md,
// section "Animation and video").
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// The component of type T on the object at path; fails the line and says why when there is none.
template <class T>
T* Find(ScenarioContext& ctx, const std::string& path, const char* what) {
    // The lookup runs afresh for each script line, so a command sees the objects as they are at
    // that moment and keeps no pointer between lines.
    engine::SceneObject* o = ctx.Run().GetEngine().Scenes().FindObjectByPath(path);
    if (!o) {
        ctx.Fail("no object at " + Quoted(path));
        return nullptr;
    }
    T* t = o->GetComponent<T>();
    // The failure is recorded here together with the null return, so callers just return on null
    // and must not fail a second time.
    if (!t) ctx.Fail(Quoted(path) + " has no " + what);
    return t;
}

// Numbers compare by value (0.001 apart at most), true and false as words.
bool SameValue(const std::string& want, const std::string& have) {
    // Equal text passes before any parsing, which is how words such as true or a plain name match.
    if (want == have) return true;
    char* end = nullptr;
    double a = std::strtod(want.c_str(), &end);
    // An end pointer still at the start means no number was read, and one short of the terminator
    // means trailing text. So "true" against "1" is unequal, and so is "7s" against "7".
    if (end == want.c_str() || *end != '\0') return false;
    double b = std::strtod(have.c_str(), &end);
    if (end == have.c_str() || *end != '\0') return false;
    // For example, 0.5 against 0.5004 differs by 0.0004 and passes, while 0.5 against 0.502 fails.
    return std::fabs(a - b) <= 0.001;
}

void ExpectAnimator(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 3) return ctx.Fail("expected expect animator PATH PARAM VALUE");
    auto* animator = Find<engine::Animator>(ctx, w[0], "Animator");
    if (!animator) return;
    std::string value;
    // A false result means the name is unknown, which is reported apart from a wrong value so that
    // a misspelt parameter is easy to spot.
    if (!animator->ParameterText(w[1], value)) return ctx.Fail("the animator at " + Quoted(w[0]) + " has no parameter " + Quoted(w[1]));
    ctx.Expect(SameValue(w[2], value), Quoted(w[0]) + " " + w[1] + " = " + w[2], value);
}

void ExpectState(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    // This is a lower bound, not an exact count, because a state name of several words arrives as
    // several entries in w.
    if (w.size() < 2) return ctx.Fail("expected expect state PATH STATE");
    auto* animator = Find<engine::Animator>(ctx, w[0], "Animator");
    if (!animator) return;
    // The state name is the rest of the line: names such as "Idle Smell" hold blanks.
    std::string state = ScenarioRegistry::RestAfter(rest, 1);
    // An empty name is shown as "no state" in the failure text.
    std::string now(animator->GetCurrentAnimatorStateInfo(0).name);
    ctx.Expect(now == state, Quoted(w[0]) + " in state " + Quoted(state), now.empty() ? "no state" : Quoted(now));
}

// Shared by both commands: the flag picks the usage text, the wanted state and the wording of the
// expectation.
void ExpectPlaying(ScenarioContext& ctx, const Words& w, bool playing) {
    if (w.size() != 1) return ctx.Fail(playing ? "expected expect playing PATH" : "expected expect not-playing PATH");
    auto* player = Find<engine::VideoPlayer>(ctx, w[0], "VideoPlayer");
    if (!player) return;
    // Read once, so the verdict and the reported state cannot disagree.
    bool is = player->IsPlaying();
    ctx.Expect(is == playing, Quoted(w[0]) + (playing ? " playing" : " not playing"), is ? "playing" : "not playing");
}

void ExpectClip(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect clip PATH CONTENT_PATH");
    auto* player = Find<engine::VideoPlayer>(ctx, w[0], "VideoPlayer");
    if (!player) return;
    // A player without a clip gives an empty string, which is then reported as "no clip".
    const std::string is = player->Clip() ? player->Clip()->ContentPath() : std::string();
    ctx.Expect(is == w[1], Quoted(w[0]) + " with clip " + w[1], is.empty() ? "no clip" : is);
}

// Initialising this constant is what runs the registrations; nothing reads its value. The registry
// must therefore be usable during static initialisation, whatever the order of the source files.
[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("expect animator", ExpectAnimator);
    ScenarioRegistry::Register("expect state", ExpectState);
    ScenarioRegistry::Register("expect playing", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectPlaying(c, w, true); });
    ScenarioRegistry::Register("expect not-playing", [](ScenarioContext& c, const Words& w, const std::string&) { ExpectPlaying(c, w, false); });
    ScenarioRegistry::Register("expect clip", ExpectClip);
    return true;
}();

}  // namespace
}  // namespace host
