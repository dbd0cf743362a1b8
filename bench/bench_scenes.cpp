// Scene behaviour costs: one step of a school of fish (each fish turning toward its point and casting
// its look-ahead ray) against a plain loop that moves and turns as many transforms, per fish; and the
// heap allocations of a steady school (target 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/fish/Fish.h"
#include "app/scenes/fish/FishArea.h"
#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A school like the aquarium's: fish with trigger spheres in a box of water, a few rocks in the way.
app::FishArea* School(int count) {
    SceneObject* area = SceneObject::Create("School");
    auto* box = area->AddComponent<BoxCollider>();
    box->SetSize({3.2f, 6.6f, 7.5f});
    box->SetIsTrigger(true);
    auto* school = area->AddComponent<app::FishArea>();
    school->speed = 1.1f;
    school->rotationSpeed = 1.4f;
    school->raycastDistance = 0.8f;
    for (int i = 0; i < count; ++i) {
        SceneObject* f = SceneObject::Create("Fish " + std::to_string(i), area);
        f->GetTransform().SetLocalPosition({0.1f * static_cast<float>(i % 5), 0.2f * static_cast<float>(i % 7), 0.3f * static_cast<float>(i % 4)});
        auto* s = f->AddComponent<SphereCollider>();
        s->SetRadius(0.35f);
        s->SetIsTrigger(true);
        f->AddComponent<app::Fish>();
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject* rock = SceneObject::Create("Rock");
        rock->GetTransform().SetPosition({-1.0f + 0.7f * static_cast<float>(i), -2.0f, -2.0f + 1.3f * static_cast<float>(i)});
        rock->AddComponent<SphereCollider>()->SetRadius(0.6f);
    }
    return school;
}

void BM_FishSchoolStep(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    app::FishArea* school = School(count);
    engine.StepFrames(60, kFrame);  // started, every fish under way
    const long before = bench_support::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        school->UpdateFishes();
        ++steps;
    }
    state.counters["allocs/step"] =
        steps ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(steps) : 0.0;
    state.counters["per fish"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FishSchoolStep)->Arg(24)->Arg(96)->Unit(benchmark::kMicrosecond);

// The floor a fish is measured against: the same number of transforms, each turned a little and moved
// forward, as a fish's step does without its choices and its ray.
void BM_PlainTransformLoop(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    SceneObject* area = SceneObject::Create("School");
    std::vector<Transform*> moved;
    for (int i = 0; i < count; ++i) moved.push_back(&SceneObject::Create("Fish", area)->GetTransform());
    const Quaternion turn = Quat::Euler(0.0f, 1.4f * kFrame * 57.3f, 0.0f);
    for (auto _ : state) {
        for (Transform* t : moved) {
            t->SetRotation(turn * t->Rotation());
            t->SetPosition(t->Position() + t->Forward() * (1.1f * kFrame));
        }
    }
    state.counters["per fish"] = benchmark::Counter(static_cast<double>(count),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainTransformLoop)->Arg(24)->Arg(96)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
