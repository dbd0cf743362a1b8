// The gem wallpaper's costs. The shipped Gems scene per frame on llvmpipe at 540x1170 (update, the
// once-a-frame repack of the turning stones, every stone traced, bloom), with its heap allocations;
// the repack alone per gem (no device, so only the CPU side: packing and copying into the buffers'
// kept bytes); and bloom at 1080x2340 as a ratio to the same frame without it, both measured in the
// same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/gems/GemManager.h"
#include "app/scenes/gems/GemObject.h"
#include "app/scenes/gems/GemShader.h"
#include "app/scenes/effects/MaskBloom.h"
#include "app/scenes/effects/MaskBloomShader.h"
#include "bench/support/HeadlessRig.h"
#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"

using namespace engine;

namespace {

void BM_GemsSceneFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "pellar-bench-gems";
    std::filesystem::create_directories(data);
    host::RunOptions o;
    o.mode = "none";
    o.dataDir = data.string();
    o.contentDir = std::string(PELLAR_SOURCE_DIR) + "/content";
    o.scene = "Gems";
    o.fps = 30.0f;
    o.screen = "540x1170";
    host::HostRun run(o);
    std::string error;
    if (!run.Start() || !run.Renderer().EnsureRendering(run, error)) {
        state.SkipWithError(("the Gems scene did not start: " + error).c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) run.Step();  // shaders compiled, buffers made, pools filled
    const long before = bench_support::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        run.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(frames) : 0.0;
    state.counters["gems"] = static_cast<double>(app::GemManager::GemObjects().size());
}

// N brilliants and a manager, no device: each iteration turns one stone and steps, so the step
// repacks all N.
void BM_GemRepack(benchmark::State& state) {
    const int gems = static_cast<int>(state.range(0));
    auto engineInstance = std::make_unique<Engine>();
    std::string error;
    auto mesh = ObjLoader::Load(std::string(PELLAR_SOURCE_DIR) + "/content/meshes/Gem.obj", error);
    if (!mesh) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto material = std::make_shared<Material>(app::GemShader::NAME);
    std::vector<SceneObject*> stones;
    for (int i = 0; i < gems; ++i) {
        SceneObject* o = SceneObject::Create("Stone");
        o->GetTransform().SetPosition({static_cast<float>(i % 8), static_cast<float>(i / 8), 0});
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        o->AddComponent<app::GemObject>();
        stones.push_back(o);
    }
    auto* manager = SceneObject::Create("Gem Manager")->AddComponent<app::GemManager>();
    engineInstance->Step(1.0f / 30.0f);
    engineInstance->Step(1.0f / 30.0f);
    const int rebuildsBefore = manager->RebuildCount();
    const long before = bench_support::HeapAllocations();
    long steps = 0;
    for (auto _ : state) {
        stones[static_cast<std::size_t>(steps % gems)]->GetTransform().Rotate({0, 1, 0});
        engineInstance->Step(1.0f / 30.0f);
        ++steps;
    }
    state.SetItemsProcessed(steps * gems);  // gems repacked
    state.counters["repacks/step"] =
        steps ? static_cast<double>(manager->RebuildCount() - rebuildsBefore) / static_cast<double>(steps) : 0.0;
    state.counters["allocs/step"] =
        steps ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(steps) : 0.0;
    stones.clear();
    engineInstance.reset();
}

// Bright and dim lit objects before a dark backdrop, at the phone's full size, without multisampling.
// Every iteration draws the frame once with the bloom and once without; the ratio is of their means.
void BM_BloomCostRatio(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench_support::HeadlessRig rig(width, height);
    if (!rig.failure.empty()) {
        state.SkipWithError(rig.failure.c_str());
        return;
    }
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->GetTransform().SetPosition({0, 0, -14});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.03f, 0.02f, 0.06f, 1));
    auto bloomComponent = std::make_unique<app::MaskBloom>();
    bloomComponent->shader = app::MaskBloomShader::NAME;
    auto* bloom = static_cast<app::MaskBloom*>(eye->AddComponent(std::move(bloomComponent)));
    SceneObject::Create("Sun")->AddComponent<Light>();
    auto sphere = Primitives::Create(PrimitiveType::Sphere);
    for (int i = 0; i < 24; ++i) {
        SceneObject* o = SceneObject::Create("Ball");
        o->GetTransform().SetPosition({-2.5f + static_cast<float>(i % 4) * 1.7f, -6.5f + static_cast<float>(i / 4) * 2.6f, 4});
        o->AddComponent<MeshFilter>()->SetSharedMesh(sphere);
        auto material = std::make_shared<Material>(i % 3 == 0 ? "Unlit/Color" : "Lit");
        material->SetMainColor(i % 3 == 0 ? Color(1, 0.9f, 0.6f, 1) : Color(0.3f, 0.35f, 0.6f, 1));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    Image frame;
    for (int i = 0; i < 3; ++i) {
        rig.engine->Step(1.0f / 30.0f);
        rig.device->ReadBackbuffer(frame);
    }
    // The read-back waits for the GPU (here the CPU rasteriser), so each timing holds the whole frame.
    using Clock = std::chrono::steady_clock;
    double with = 0, without = 0;
    long frames = 0;
    const long before = bench_support::HeapAllocations();
    for (auto _ : state) {
        for (bool on : {true, false}) {
            bloom->SetEnabled(on);
            const auto start = Clock::now();
            rig.engine->Step(1.0f / 30.0f);
            rig.device->ReadBackbuffer(frame);
            (on ? with : without) += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        benchmark::DoNotOptimize(frame.Pixel(width / 2, height / 2));
        ++frames;
    }
    if (frames > 0) {
        state.counters["ms with bloom"] = with / static_cast<double>(frames);
        state.counters["ms without"] = without / static_cast<double>(frames);
        state.counters["ratio"] = without > 0 ? with / without : 0.0;
        state.counters["allocs/frame"] =
            static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(2 * frames);
    }
}

}  // namespace

BENCHMARK(BM_GemsSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GemRepack)->Arg(1)->Arg(7)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BloomCostRatio)->Args({1080, 2340})->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
