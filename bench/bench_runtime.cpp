// Wallpaper runtime costs: one frame of the projection plane, the projection camera and the parallax
// eye together, and the heap allocations of 1,000 steady-state frames under a moving hand (target 0);
// then the shipped wallpaper scenes loaded from content/ under a shipped hand trace, without and with
// headless rendering at 540 x 1170: cost per frame and allocations of 1,000 frames (target 0).
// Allocations are counted with a replaced global operator new (the GL driver's own mallocs are not).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/runtime/GyroscopeRotation.h"
#include "app/runtime/ProjectionGyroscope.h"
#include "app/runtime/ProjectionPlane.h"
#include "app/runtime/ProjectionPlaneCamera.h"
#include "bench/support/HeapAllocations.h"
#include "bench/support/ShippedScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The runtime part of a wallpaper scene: a portrait window with its alignment box shown, a camera rig
// whose eye follows the gyroscope, a turning model, and the projection camera.
struct WallpaperRig {
    explicit WallpaperRig(ScriptedInput& input) {
        input.SetSensors(true, true);
        Input::SetSource(&input);
        Screen::SetSize(1080, 2340);
        SceneObject* screen = SceneObject::Create("ProjectionScreen");
        plane = screen->AddComponent<app::ProjectionPlane>();
        plane->AutoAspectRatio = true;
        plane->ShowAlignmentCube = true;
        SceneObject* rig = SceneObject::Create("CameraRig");
        SceneObject* eye = SceneObject::Create("Main Camera", rig);
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        eye->AddComponent<app::ProjectionGyroscope>()->CameraDistanceMin = -8.0f;
        auto* projection = eye->AddComponent<app::ProjectionPlaneCamera>();
        projection->ProjectionScreen = plane;
        SceneObject::Create("Model")->AddComponent<app::GyroscopeRotation>();
    }
    app::ProjectionPlane* plane = nullptr;
};

// A hand turning the phone slowly, with a little tremor: enough to keep every axis active.
void Hand(ScriptedInput& input, long frame) {
    const float t = static_cast<float>(frame) * kFrame;
    input.SetGyro(Vector3(0.6f * std::sin(1.3f * t) + 0.05f * std::sin(60.0f * t), 0.5f * std::cos(0.9f * t), 0.1f * std::sin(2.1f * t)));
    input.SetAcceleration(Vector3(0.2f * std::sin(0.9f * t), -0.8f, -0.55f));
}

void BM_RuntimeFrame(benchmark::State& state) {
    ScriptedInput input;
    Engine engine;
    Application::SetPersistentDataPath("/tmp/pellar-bench");
    WallpaperRig rig(input);
    long frame = 0;
    for (int i = 0; i < 10; ++i) {
        Hand(input, frame++);
        engine.Step(kFrame);
    }
    for (auto _ : state) {
        Hand(input, frame++);
        engine.Step(kFrame);
    }
    benchmark::DoNotOptimize(rig.plane->BottomLeft());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

void BM_RuntimeAllocations(benchmark::State& state) {
    long perRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedInput input;
        auto engine = std::make_unique<Engine>();
        Application::SetPersistentDataPath("/tmp/pellar-bench");
        WallpaperRig rig(input);
        long frame = 0;
        for (int i = 0; i < 10; ++i) {  // warm-up: starts, the source choice and its log line
            Hand(input, frame++);
            engine->Step(kFrame);
        }
        state.ResumeTiming();
        const long before = bench_support::HeapAllocations();
        for (int i = 0; i < 1000; ++i) {
            Hand(input, frame++);
            engine->Step(kFrame);
        }
        perRun = bench_support::HeapAllocations() - before;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["heap_allocations_in_1000_frames"] = static_cast<double>(perRun);
}
BENCHMARK(BM_RuntimeAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

using bench_support::ShippedScene;

// state.range(0): an index into SCENES; state.range(1): 1 renders.
constexpr const char* SCENES[] = {"FloatingRoom", "Planets", "Aquarium", "Knives", "BrickWall"};
const char* SceneName(long i) { return SCENES[i]; }

void BM_ShippedSceneFrame(benchmark::State& state) {
    ShippedScene scene(SceneName(state.range(0)), state.range(1) != 0);
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    for (auto _ : state) scene.Step();
    state.SetLabel(std::string(SceneName(state.range(0))) + (state.range(1) ? ", rendered 540x1170" : ", logic only"));
}
BENCHMARK(BM_ShippedSceneFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_ShippedSceneAllocations(benchmark::State& state) {
    long perRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ShippedScene>(SceneName(state.range(0)), state.range(1) != 0);
        if (!scene->failure.empty()) {
            state.SkipWithError(scene->failure.c_str());
            return;
        }
        state.ResumeTiming();
        const long before = bench_support::HeapAllocations();
        for (int i = 0; i < 1000; ++i) scene->Step();
        perRun = bench_support::HeapAllocations() - before;
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["heap_allocations_in_1000_frames"] = static_cast<double>(perRun);
    state.SetLabel(std::string(SceneName(state.range(0))) + (state.range(1) ? ", rendered 540x1170" : ", logic only"));
}
BENCHMARK(BM_ShippedSceneAllocations)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

// Every wallpaper of the build list (the start scene, index 0, is the catalog app, not a wallpaper):
// the heap allocations of 600 steady frames each, rendered headless, one counter per scene (target 0
// for every one). Steady: after 20 s more, by when every particle system has come up to its running
// count and a scene's own recurring events have come round (the brick wall has thrown, blasted,
// rebuilt and taken back its first balls); the 10 s measured hold such events too.
void BM_BuildListAllocations(benchmark::State& state) {
    BuildListSource list;
    Content::SetRoot(std::string(PELLAR_SOURCE_DIR) + "/content");
    if (!list.Load()) {
        state.SkipWithError("content/build.json cannot be read");
        return;
    }
    for (auto _ : state) {
        for (int i = 1; i < list.BuildCount(); ++i) {
            const std::string name = SceneManager::SceneNameFromPath(list.BuildPath(i));
            state.PauseTiming();
            auto scene = std::make_unique<ShippedScene>(name.c_str(), true);
            if (!scene->failure.empty()) {
                state.SkipWithError(scene->failure.c_str());
                return;
            }
            for (int f = 0; f < 1200; ++f) scene->Step();
            state.ResumeTiming();
            const long before = bench_support::HeapAllocations();
            for (int f = 0; f < 600; ++f) scene->Step();
            state.counters["heap_allocations_in_600_frames_" + name] =
                static_cast<double>(bench_support::HeapAllocations() - before);
            state.PauseTiming();
            scene.reset();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BuildListAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
