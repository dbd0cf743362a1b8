// Animators in a steady frame: 200 objects, each with a state machine whose looping state drives
// three transform channels and a rotation through curves, and whose parameters are set every frame
// (as screens and scene scripts do). CPU per engine frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/HeapAllocations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Builds one controller for all the animators to share. Both states play the same clip, so the
// sampling work stays alike whichever state an object is in.
std::shared_ptr<const AnimatorController> Machine() {
    // The path "Body" must match the child that BM_Animators200 creates under each fish. The
    // position curve goes 0, 1, 0 and so joins up when the clip loops.
    std::vector<CurveBinding> curves = {
        {"Body", "Transform", "localPosition.y", AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)})},
        {"Body", "Transform", "localScale.x", AnimationCurve::EaseInOut(0, 1, 1, 1.2f)},
        {"Body", "Transform", "localScale.z", AnimationCurve::EaseInOut(0, 1, 1, 1.2f)},
        {"Body", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 360)},
    };
    auto clip = std::make_shared<AnimationClip>("Swim", 1.0f, true, std::move(curves));
    // Order matters: conditions refer to parameters by index, so "State" has to stay second in the
    // list passed to the controller for index 1 to reach it.
    AnimatorControllerParameter speedParam{"animSpeed", AnimatorControllerParameterType::Float, 1, 0, false};
    AnimatorControllerParameter stateParam{"State", AnimatorControllerParameterType::Int, 0, 0, false};
    AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    layer.states.push_back({"Idle", clip, 1.0f, true, 0.5f, 0});
    layer.states.push_back({"Swim", clip, 1.0f, true, 1.0f, 0});
    AnimatorStateTransition toSwim;
    // from and to are indexes into layer.states, in the order of the push_back calls above: 0 is
    // Idle and 1 is Swim.
    toSwim.from = 0;
    toSwim.to = 1;
    toSwim.conditions.push_back({1, AnimatorConditionMode::Equals, 1});
    AnimatorStateTransition toIdle;
    toIdle.from = 1;
    toIdle.to = 0;
    toIdle.conditions.push_back({1, AnimatorConditionMode::Equals, 0});
    layer.transitions = {toSwim, toIdle};
    return std::make_shared<AnimatorController>("Fish", std::vector{speedParam, stateParam}, std::vector{layer});
}

void BM_Animators200(benchmark::State& state) {
    Engine engine;
    auto machine = Machine();
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject* fish = SceneObject::Create("Fish");
        SceneObject::Create("Body", fish);
        Animator* a = fish->AddComponent<Animator>();
        a->SetController(machine);
        animators.push_back(a);
    }
    // Ten untimed frames let first-time setup happen before anything is counted.
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    long allocations = 0;
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < animators.size(); ++i) {
            // Neighbouring fish get opposite values and all of them flip every 30 frames, so
            // transitions keep occurring. In frame 1, fish 0 gets 1 and fish 1 gets 0; from frame
            // 30, 30 / 30 + 0 is odd and fish 0 gets 0.
            animators[i]->SetInteger("State", ((frame / 30) + static_cast<long>(i)) % 2 == 0 ? 1 : 0);
            // Speeds run from 1.0 for the first fish to 1.199 for the last, so the animators drift
            // out of phase.
            animators[i]->SetFloat("animSpeed", 1.0f + 0.001f * static_cast<float>(i));
        }
        // Read after the setters, so the allocation count covers the engine step alone, while the
        // measured time includes the setters too.
        long heap = bench_support::HeapAllocations();
        engine.Step(1.0f / 60);
        allocations += bench_support::HeapAllocations() - heap;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Animators200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
