// Engine frame-loop costs: the per-component price of a frame step, and heap allocations in
// steady-state frames (counted with a replaced global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/HeapAllocations.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Does almost nothing in Update, so the time measured is mostly the engine's cost of calling it.
class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Start chooses the routine from everyFrame, so the flag must be set after AddComponent and before
// the first step. Neither routine ends, so none has to be started again while allocations are
// counted.
class Waiter : public Behaviour {
public:
    int ticks = 0;
    bool everyFrame = false;
    void Start() override { StartRoutine(everyFrame ? Frames() : Seconds()); }
    Routine Seconds() {
        while (true) {
            // At the 1/60 s step used here, a quarter of a second is about 15 frames between
            // resumptions.
            co_await WaitForSeconds(0.25f);
            ++ticks;
        }
    }
    Routine Frames() {
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

void BM_FrameStepPerComponent(benchmark::State& state) {
    Engine engine;
    Application::SetPersistentDataPath("/tmp/pellar-bench");
    // Should be a multiple of 10, since components are added in tens: 10000 makes 1000 objects,
    // and the figures below divide by this number.
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        SceneObject* o = SceneObject::Create("o");
        for (int k = 0; k < 10; ++k) o->AddComponent<Spinner>();
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // An inverted rate gives time per component. If 100 iterations over 10000 components took 0.01
    // s, that is 1e6 updates in 0.01 s, or 10 ns each.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameStepPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each iteration builds a new engine with the timer paused and times only the 1000 steps. perRun
// is overwritten each time, so the counter reports the last iteration.
void BM_SteadyStateAllocations(benchmark::State& state) {
    long perRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Application::SetPersistentDataPath("/tmp/pellar-bench");
        for (int i = 0; i < 100; ++i) {
            SceneObject* o = SceneObject::Create("o");
            for (int k = 0; k < 5; ++k) o->AddComponent<Spinner>();
            // k of 0, 2 and 4 wait for the next frame and 1 and 3 wait by time, giving 300 and 200
            // waiters over the 100 objects.
            for (int k = 0; k < 5; ++k) o->AddComponent<Waiter>()->everyFrame = (k % 2 == 0);
        }
        for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60.0f);  // warm-up: starts and first waits
        state.ResumeTiming();
        long before = bench_support::HeapAllocations();
        for (int i = 0; i < 1000; ++i) engine->Step(1.0f / 60.0f);
        perRun = bench_support::HeapAllocations() - before;
        state.PauseTiming();
        // Destroyed explicitly while the timer is paused; left to the end of the scope, the
        // teardown would be timed.
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["heap_allocations_in_1000_frames"] = static_cast<double>(perRun);
}
BENCHMARK(BM_SteadyStateAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
