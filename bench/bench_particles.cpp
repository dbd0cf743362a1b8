// Particles: 10,000 live particles simulated per frame (CPU time per particle), the same drawn as
// camera-facing billboards at 1080 x 2340 headless on llvmpipe, and a held finger spawning pooled
// spark effects from a warm pool every frame. Each counts C++ heap allocations per
// steady frame (the GL driver's own are not counted).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/runtime/EmitOnTouch.h"
#include "app/runtime/PooledParticleSystem.h"
#include "app/runtime/SimplePool.h"
#include "bench/support/HeadlessRig.h"
#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

constexpr int LIVE = 10000;
constexpr float FRAME = 1.0f / 60.0f;

void AddCamera() {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->GetTransform().SetPosition({0, 0, -20});
    Camera* c = o->AddComponent<Camera>();
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(Color(0, 0, 0, 1));
}

// A field of 10,000 drifting, fading, growing particles that stays full: a burst fills it at once and
// the rate replaces what dies.
ParticleSystem* AddField() {
    SceneObject* o = SceneObject::Create("Field");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.maxParticles = LIVE;
    ps->main.startLifetime = 1000.0f;
    ps->main.startSpeed = MinMaxCurve::Between(0.1f, 0.5f);
    ps->main.startSize = MinMaxCurve::Between(0.05f, 0.2f);
    ps->main.simulationSpace = SimulationSpace::World;
    ps->shape.shapeType = ShapeType::Box;
    ps->shape.scale = Vector3(12, 24, 8);
    Burst b;
    b.count = static_cast<float>(LIVE);
    ps->emission.bursts = {b};
    ps->emission.rateOverTime = 100.0f;
    ps->noise.enabled = true;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = MinMaxGradient::Of(Gradient({{Color(1, 0.9f, 0.5f), 0}, {Color(0.4f, 0.6f, 1), 1}}, {}));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = MinMaxCurve::Of(AnimationCurve::Linear(0, 1, 1, 0.5f));
    auto* r = o->AddComponent<ParticleSystemRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(BuiltinShaders::PARTICLES_ADDITIVE));
    return ps;
}

template <class F>
void Steady(benchmark::State& state, F&& frame) {
    for (int i = 0; i < 60; ++i) frame();  // buffers sized, shaders compiled, pools warm
    const long before = bench_support::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(frames) : 0.0;
}

void BM_Simulate10000Particles(benchmark::State& state) {
    Engine engine;
    AddCamera();
    ParticleSystem* ps = AddField();
    Steady(state, [&] { engine.Step(FRAME); });
    state.counters["particles"] = ps->ParticleCount();
    state.counters["per particle"] =
        benchmark::Counter(static_cast<double>(ps->ParticleCount()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SimulateAndDraw10000Particles(benchmark::State& state) {
    bench_support::HeadlessRig rig(1080, 2340);
    if (!rig.failure.empty()) {
        state.SkipWithError(rig.failure.c_str());
        return;
    }
    AddCamera();
    ParticleSystem* ps = AddField();
    Steady(state, [&] { rig.engine->Step(FRAME); });
    state.counters["particles"] = ps->ParticleCount();
    state.counters["draws"] = rig.renderer->DrawCalls();
}

std::shared_ptr<SceneObject> SparkTemplate() {
    auto t = std::make_shared<SceneObject>("Spark");
    auto* ps = t->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = MinMaxCurve::Between(0.2f, 0.35f);
    ps->main.maxParticles = 32;
    ps->main.simulationSpace = SimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    Burst b;
    b.count = 24.0f;
    ps->emission.bursts = {b};
    t->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(std::make_shared<Material>(BuiltinShaders::PARTICLES_ADDITIVE));
    t->AddComponent<app::PooledParticleSystem>();
    return t;
}

void BM_EmitOnTouchFromAWarmPool(benchmark::State& state) {
    ScriptedInput input;
    {
        Engine engine;
        Screen::SetSize(1080, 2340);
        Input::SetSource(&input);
        AddCamera();
        auto* emitter = SceneObject::Create("Emitter")->AddComponent<app::EmitOnTouch>();
        emitter->particles = {SparkTemplate()};
        // No cooldown: a held finger spawns an effect every frame, and each dies within the 30 frames
        // its pool of 30 can cover. (A moving finger would count the scripted input's own queue.)
        emitter->CooldownAfterTouch = 0.0f;
        input.PointerDown({540, 1170});
        Steady(state, [&] { engine.Step(FRAME); });
        const app::SimplePool::Pool* pool = app::SimplePool::Find(emitter->particles[0].get());
        state.counters["instances"] = pool ? pool->NextId() - 1 : 0;
    }
}

}  // namespace

BENCHMARK(BM_Simulate10000Particles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateAndDraw10000Particles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmitOnTouchFromAWarmPool)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
