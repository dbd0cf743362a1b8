// Scenario commands for the UI toolkit: taps, swipes, drags and wheel scrolls on canvas elements
// by hierarchy path, and expectations on texts, controls and the page control (docs/scenarios.md,
// section "UI").
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;
namespace ui = engine::ui;

constexpr int SETTLE_FRAMES = 240;  // the most a swipe waits for the page control to settle

// Null means the failure is already recorded, so a caller just returns; a second Fail would count
// the line twice.
engine::SceneObject* Find(ScenarioContext& ctx, const std::string& path) {
    engine::SceneObject* o = ctx.Run().GetEngine().Scenes().FindObjectByPath(path);
    if (!o) ctx.Fail("no object at " + Quoted(path));
    return o;
}

// Null covers both a missing object and a missing component, each already reported, so callers
// return without a message of their own.
template <class T>
T* FindComponent(ScenarioContext& ctx, const std::string& path, const char* what) {
    engine::SceneObject* o = Find(ctx, path);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) ctx.Fail(Quoted(path) + " has no " + what);
    return c;
}

// The centre of an element on the screen as the canvases lay it out now; false (after Fail) when
// it cannot take a pointer.
bool ElementCentre(ScenarioContext& ctx, engine::SceneObject* o, const std::string& path, engine::Vector2& centre) {
    if (!o->ActiveInHierarchy()) {
        ctx.Fail(Quoted(path) + " is inactive");
        return false;
    }
    auto* rt = o->GetComponent<ui::RectTransform>();
    if (!rt) {
        ctx.Fail(Quoted(path) + " is not a UI element (no RectTransform)");
        return false;
    }
    if (ui::EventSystem::EnabledCount() == 0) {
        ctx.Fail("the scene has no enabled EventSystem to route " + Quoted(path) + "'s input");
        return false;
    }
    // The layout has to be rebuilt before ScreenRect is read, or the centre could be where the
    // element stood before the script's latest changes.
    ui::Canvas::RebuildAll(true);
    centre = rt->ScreenRect().Center();
    return true;
}

// An object counts as inside itself; a null o gives false.
bool IsInside(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Works out what a press at the element's centre would reach before it sends one, so a covered or
// disabled control fails with its reason instead of a tap that does nothing.
void Tap(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1) return ctx.Fail("expected tap PATH");
    engine::SceneObject* o = Find(ctx, w[0]);
    engine::Vector2 centre;
    if (!o || !ElementCentre(ctx, o, w[0], centre)) return;
    const ui::CanvasElement* hit = ui::EventSystem::Raycast(centre);
    if (!hit) return ctx.Fail("nothing at the centre of " + Quoted(w[0]) + " takes presses (no raycast target)");
    engine::SceneObject* top = hit->graphic->GetSceneObject();
    ui::PointerHandler* wanted = ui::EventSystem::FindPressHandler(o);
    ui::PointerHandler* got = ui::EventSystem::FindPressHandler(top);
    // The tap may go ahead in two cases: the topmost hit is the element or lies below it, such as
    // a label on a button, or both objects lead to the same press handler. Only when neither holds
    // does something else cover the element.
    if (!IsInside(top, o) && got != wanted)
        return ctx.Fail(Quoted(w[0]) + " is hidden behind " + Quoted(top->Path()));
    // The cast gives null for a missing handler or one that is no Selectable, and the check is
    // then skipped. Otherwise both the control and the hit canvas element must be interactable.
    if (auto* s = dynamic_cast<ui::Selectable*>(got); s && (!s->IsInteractable() || !hit->interactable))
        return ctx.Fail(Quoted(w[0]) + " is not interactable");
    // Press and release are both handed over before any frame is stepped; the two frames after
    // them match the two input calls.
    ctx.Input().PointerDown(centre);
    ctx.Input().PointerUp();
    ctx.StepFrames(2);
}

// A real drag: pressed at from, moved evenly over frames (at least one) to from + delta, released.
void DragPointer(ScenarioContext& ctx, engine::Vector2 from, engine::Vector2 delta, int frames) {
    // A drag of 0 seconds arrives as 0 frames; raising it to 1 avoids a division by zero and still
    // gives one move to the end point.
    frames = std::max(1, frames);
    ctx.Input().PointerDown(from);
    // Each position is worked out from the start, so rounding does not add up, and the last factor
    // is exactly 1. For a delta of -540 over 15 frames, the first move is at -36 and the last at
    // -540.
    for (int i = 1; i <= frames; ++i) ctx.Input().PointerMove(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    ctx.Input().PointerUp();
    // One frame for each input call: the press, the moves and the release, so 15 moves take 17
    // frames.
    ctx.StepFrames(frames + 2);
}

// The sign of PAGES gives the direction and its size the number of swipes; 0 checks the page
// control but moves nothing.
void Swipe(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected swipe PATH PAGES");
    long pages = 0;
    if (!ctx.ParseInt(w[1], "a whole number of pages", pages)) return;
    auto* snap = FindComponent<ui::HorizontalScrollSnap>(ctx, w[0], "page control (HorizontalScrollSnap)");
    engine::Vector2 centre;
    if (!snap || !ElementCentre(ctx, snap->GetSceneObject(), w[0], centre)) return;
    // ElementCentre has just rebuilt the layout and made sure of the RectTransform, so the width
    // is current and the pointer needs no null check.
    const float width = snap->GetSceneObject()->GetComponent<ui::RectTransform>()->ScreenRect().width;
    // With a width of 1080, PAGES 2 drags twice by -540, towards the left, and PAGES -1 drags once
    // by 540, towards the right.
    for (long i = 0; i < std::labs(pages); ++i) {
        // Half a page in a quarter of a second: past the distance threshold, as a thumb swipes.
        DragPointer(ctx, centre, {pages > 0 ? -width * 0.5f : width * 0.5f, 0.0f}, 15);
        // Each swipe must start from a page control at rest, or it would act on a page still in
        // motion. Stepping one frame at a time ends the wait as soon as it settles; at the limit
        // the loop simply ends, without a Fail.
        for (int f = 0; f < SETTLE_FRAMES && !snap->IsSettled(); ++f) ctx.StepFrames(1);
    }
}

void Drag(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 4) return ctx.Fail("expected drag PATH DX DY SECONDS");
    float dx = 0, dy = 0, seconds = 0;
    if (!ctx.ParseFloat(w[1], "a distance in pixels", dx) || !ctx.ParseFloat(w[2], "a distance in pixels", dy) ||
        !ctx.ParseFloat(w[3], "a number of seconds", seconds))
        return;
    // The bound also limits how many moves and frames one line can ask for, since the frame count
    // grows with the seconds.
    if (seconds < 0 || seconds > 60) return ctx.Fail("expected seconds from 0 to 60, got " + w[3]);
    engine::SceneObject* o = Find(ctx, w[0]);
    engine::Vector2 centre;
    if (!o || !ElementCentre(ctx, o, w[0], centre)) return;
    // Seconds become whole frames, rounded to the nearest: with a frame time of 0.02, a drag of
    // 0.25 s is 12.5 frames and lround makes it 13.
    DragPointer(ctx, centre, {dx, dy}, static_cast<int>(std::lround(seconds / ctx.Run().FrameTime())));
}

void Scroll(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected scroll PATH DY");
    float dy = 0;
    if (!ctx.ParseFloat(w[1], "a number of wheel notches", dy)) return;
    engine::SceneObject* o = Find(ctx, w[0]);
    engine::Vector2 centre;
    if (!o || !ElementCentre(ctx, o, w[0], centre)) return;
    // Positive DY scrolls down the list, as turning the wheel towards oneself does.
    ctx.Input().Hover(centre);
    // The wheel call carries no position, so the pointer has to be placed by Hover first. A DY of
    // 3 is passed on as -3.
    ctx.Input().Scroll({0.0f, -dy});
    ctx.StepFrames(1);
}

void ExpectText(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.empty()) return ctx.Fail("expected expect text PATH TEXT");
    auto* t = FindComponent<ui::Text>(ctx, w[0], "Text");
    if (!t) return;
    // The rest still begins with the path, so one more word is dropped. It is taken from the raw
    // text because the split words have lost their quotes and the blanks between them: for A/B
    // "Two  words" the wanted text keeps both blanks.
    const std::string want = ScenarioRegistry::RestAfter(rest, 1);
    ctx.Expect(t->GetText() == want, Quoted(w[0]) + " showing " + Quoted(want), Quoted(t->GetText()));
}

// Serves both commands; want is the state the control should be in, and it also picks the wording
// of the messages.
void ExpectInteractable(ScenarioContext& ctx, const Words& w, bool want) {
    if (w.size() != 1) return ctx.Fail(want ? "expected expect interactable PATH" : "expected expect not-interactable PATH");
    auto* s = FindComponent<ui::Selectable>(ctx, w[0], "control (Button, Slider)");
    if (!s) return;
    const bool is = s->IsInteractable();
    ctx.Expect(is == want, Quoted(w[0]) + (want ? " interactable" : " not interactable"), is ? "interactable" : "not interactable");
}

void ExpectValue(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect value PATH V");
    float v = 0;
    if (!ctx.ParseFloat(w[1], "a slider value", v)) return;
    auto* s = FindComponent<ui::Slider>(ctx, w[0], "Slider");
    if (!s) return;
    // The tolerance allows for float rounding in the slider: for a wanted 0.5, a value of 0.5004
    // passes and 0.502 fails.
    ctx.Expect(std::fabs(s->Value() - v) <= 0.001f, Quoted(w[0]) + " at " + w[1], std::to_string(s->Value()));
}

void ExpectColor(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect color PATH #RRGGBBAA");
    auto want = engine::Color::Parse(w[1]);
    if (!want) return ctx.Fail("expected a colour #RRGGBB or #RRGGBBAA, got " + Quoted(w[1]));
    auto* g = FindComponent<ui::Graphic>(ctx, w[0], "graphic (Image, RawImage, Text)");
    if (!g) return;
    // Both sides go through ToHex, so a colour written without alpha or in another letter case is
    // compared in the same form as the graphic's own.
    const std::string got = g->GetColor().ToHex();
    ctx.Expect(got == want->ToHex(), Quoted(w[0]) + " coloured " + want->ToHex(), got);
}

void ExpectPage(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect page PATH N");
    long page = 0;
    if (!ctx.ParseInt(w[1], "a page index", page)) return;
    auto* snap = FindComponent<ui::HorizontalScrollSnap>(ctx, w[0], "page control (HorizontalScrollSnap)");
    if (!snap) return;
    ctx.Expect(snap->CurrentPage() == page, Quoted(w[0]) + " on page " + w[1], std::to_string(snap->CurrentPage()));
}

// The lambda runs during static initialisation, which is what puts these commands in the registry;
// the constant only gives it a reason to run. Nothing outside can refer to names in the unnamed
// namespace, so a linker may leave this file out if it comes from a static library.
[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("tap", Tap);
    ScenarioRegistry::Register("swipe", Swipe);
    ScenarioRegistry::Register("drag", Drag);
    ScenarioRegistry::Register("scroll", Scroll);
    ScenarioRegistry::Register("expect text", ExpectText);
    // A handler takes no flag, so two small lambdas fix want for the shared function.
    ScenarioRegistry::Register("expect interactable",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectInteractable(c, w, true); });
    ScenarioRegistry::Register("expect not-interactable",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectInteractable(c, w, false); });
    ScenarioRegistry::Register("expect value", ExpectValue);
    ScenarioRegistry::Register("expect color", ExpectColor);
    ScenarioRegistry::Register("expect page", ExpectPage);
    return true;
}();

}  // namespace
}  // namespace host
