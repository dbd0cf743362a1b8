// Scenario commands around the app's start-up: a component's setting changed as the scene could
// have set it, and the launcher's progress.
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/core/AppLauncher.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldLoadContext.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// Plain values only: a reference or an asset names content that a scenario line has no scene for.
class ValueOnlyContext : public engine::FieldLoadContext {
public:
    std::string problem;
    void Fail(const std::string& expected) override {
        if (problem.empty()) problem = expected;
    }
    engine::Object* ResolveReference(const nlohmann::json&, const std::type_info&, bool) override {
        Fail("a plain value (set takes no object references)");
        return nullptr;
    }
    std::shared_ptr<void> ResolveAsset(const nlohmann::json&, const std::type_info&) override {
        Fail("a plain value (set takes no assets)");
        return nullptr;
    }
    void PushPath(const std::string&) override {}
    void PopPath() override {}
};

// set PATH TYPE FIELD JSON: the field of the component TYPE on the object at PATH, read from JSON
// as the scene file's value would be.
void SetField(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 4) return ctx.Fail("expected set PATH TYPE FIELD VALUE (VALUE as in a scene file: true, 7, \"text\")");
    engine::SceneObject* object = ctx.Run().GetEngine().Scenes().FindObjectByPath(w[0]);
    if (!object) return ctx.Fail("set: no object at " + w[0]);
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(w[1]);
    if (!type) return ctx.Fail("set: no component type named " + w[1]);
    engine::Component* component = nullptr;
    for (const auto& c : object->Components())
        if (engine::ComponentRegistry::Instance().TypeOf(*c) == type) component = c.get();
    if (!component) return ctx.Fail("set: " + w[0] + " has no " + w[1]);
    const engine::FieldInfo* field = type->FindField(w[2]);
    if (!field) return ctx.Fail("set: " + w[1] + " has no field " + w[2]);
    std::string why;
    std::optional<nlohmann::json> parsed = engine::JsonText::Parse(ScenarioRegistry::RestAfter(rest, 3), &why);
    if (!parsed) return ctx.Fail("set: the value of " + w[2] + " is not JSON " + why);
    const nlohmann::json& value = *parsed;
    ValueOnlyContext load;
    if (!field->load(*component, value, load) || !load.problem.empty())
        return ctx.Fail("set: " + w[1] + "." + w[2] + " expected " + (load.problem.empty() ? "another value" : load.problem));
}

// until active PATH [SECONDS]: frames until the object at PATH is active (a screen has opened), at
// most SECONDS (default 30); fails when it is not by then. Says at which frame it was.
void UntilActive(ScenarioContext& ctx, const Words& w, const std::string&) {
    float seconds = 30;
    if (w.size() < 2 || w.size() > 3 || w[0] != "active") return ctx.Fail("expected until active PATH [SECONDS]");
    if (w.size() == 3 && !ctx.ParseSeconds(w[2], seconds)) return;
    engine::SceneManager& scenes = ctx.Run().GetEngine().Scenes();
    auto active = [&] {
        engine::SceneObject* o = scenes.FindObjectByPath(w[1]);
        return o && o->ActiveInHierarchy();
    };
    const long limit = static_cast<long>(std::ceil(static_cast<double>(seconds) / static_cast<double>(ctx.Run().FrameTime())));
    for (long i = 0; i < limit && !active() && !ctx.Run().HasQuit(); ++i) ctx.StepFrames(1);
    const bool is = active();
    ctx.Expect(is, Quoted(w[1]) + " active within " + (w.size() == 3 ? w[2] : std::string("30")) + " seconds", "not active");
    if (is) ctx.Say(w[1] + " active at frame " + std::to_string(engine::Time::FrameCount()));
}

const app::AppLauncher* FindLauncher(ScenarioContext& ctx) {
    engine::SceneObject* object = ctx.Run().GetEngine().Scenes().FindObject("AppLauncher");
    const app::AppLauncher* launcher = object ? object->GetComponent<app::AppLauncher>() : nullptr;
    if (!launcher) ctx.Fail("no object \"AppLauncher\" with an AppLauncher component in the loaded scenes");
    return launcher;
}

void ExpectLauncher(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1 || (w[0] != "not-started" && w[0] != "in-progress" && w[0] != "complete"))
        return ctx.Fail("expected expect launcher not-started|in-progress|complete");
    const app::AppLauncher* launcher = FindLauncher(ctx);
    if (!launcher) return;
    std::string got = launcher->IsSetupComplete() ? "complete" : launcher->IsSetupInProgress() ? "in-progress" : "not-started";
    ctx.Expect(got == w[0], "the launcher's start-up " + w[0], got);
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("set", SetField);
    ScenarioRegistry::Register("expect launcher", ExpectLauncher);
    ScenarioRegistry::Register("until", UntilActive);
    return true;
}();

}  // namespace
}  // namespace host
