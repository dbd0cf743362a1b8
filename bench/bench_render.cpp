// Headless frame time at phone sizes: a scene of 200 lit primitives against a frame that only clears and
// reads back, so the renderer's own cost shows as the ratio of the two, each without and with
// multisampling, so what antialiasing costs shows too. Each iteration is one engine
// step (update, all cameras, the frame onto the back buffer) plus the read-back a screenshot or video
// frame needs. Also counts C++ heap allocations per steady frame (the driver's own are not counted),
// also with a camera that cannot render.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/HeadlessRig.h"
#include "bench/support/HeapAllocations.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WallpaperColors.h"

using namespace engine;

namespace {

void BuildScene(int primitives) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform().SetPosition({0, 0, -25});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f, 1));
    if (primitives == 0) return;

    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->GetTransform().SetPosition({0, 0, -3});
    Light* point = lamp->AddComponent<Light>();
    point->SetType(LightType::Point);
    point->SetRange(12);

    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    std::shared_ptr<Mesh> meshes[3];
    for (int i = 0; i < 3; ++i) meshes[i] = Primitives::Create(types[i]);
    std::shared_ptr<Material> materials[4];
    const Color colors[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        materials[i] = std::make_shared<Material>("Lit");
        materials[i]->SetMainColor(colors[i]);
    }
    for (int i = 0; i < primitives; ++i) {
        SceneObject* o = SceneObject::Create("Primitive");
        // A wall of 10 by 20 in front of the portrait camera: every primitive is in view.
        const int col = i % 10, row = i / 10;
        o->GetTransform().SetPosition({-4.5f + static_cast<float>(col), -9.5f + static_cast<float>(row), 0.0f});
        o->GetTransform().SetRotation(Quat::Euler(0, static_cast<float>(i * 17 % 360), 0));
        o->GetTransform().SetLocalScale(Vector3(0.8f));
        o->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 3]);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 4]);
    }
}

// A second camera that cannot render (near plane beyond the far one): it is said once, then costs a
// check per frame and nothing on the heap.
void AddBrokenCamera() {
    SceneObject* o = SceneObject::Create("Broken Camera");
    Camera* camera = o->AddComponent<Camera>();
    camera->SetDepth(1);
    camera->SetNearClipPlane(10);
    camera->SetFarClipPlane(5);
}

// Arguments: width, height and the multisampling (0 off, or the samples; the shipped High level has 4).
void RenderFrames(benchmark::State& state, int primitives, bool brokenCamera = false) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bench_support::HeadlessRig rig(width, height, static_cast<int>(state.range(2)));
    if (!rig.failure.empty()) {
        state.SkipWithError(rig.failure.c_str());
        return;
    }
    BuildScene(primitives);
    if (brokenCamera) AddBrokenCamera();
    Image frame;
    for (int i = 0; i < 3; ++i) {  // shaders compiled, buffers uploaded, lists sized
        rig.engine->Step(1.0f / 30.0f);
        rig.device->ReadBackbuffer(frame);
    }
    const long before = bench_support::HeapAllocations();
    long frames = 0;
    for (auto _ : state) {
        rig.engine->Step(1.0f / 30.0f);
        rig.device->ReadBackbuffer(frame);
        benchmark::DoNotOptimize(frame.Pixel(width / 2, height / 2));
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(frames) : 0.0;
    state.counters["draws"] = rig.renderer->DrawCalls();
}

void BM_ClearAndReadBack(benchmark::State& state) { RenderFrames(state, 0); }
void BM_LitPrimitives200(benchmark::State& state) { RenderFrames(state, 200); }
void BM_ClearWithABrokenCamera(benchmark::State& state) { RenderFrames(state, 0, true); }

// A phone frame of a real wallpaper: a catalog still scaled up to the screen.
const Image& PhoneFrame(int width, int height) {
    static Image frame;
    if (frame.Width() == width && frame.Height() == height) return frame;
    Image still;
    std::string error;
    if (!still.LoadPng(std::string(PELLAR_SOURCE_DIR) + "/content/catalog/previews/FloatingRoom.png", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    frame = Image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.SetPixel(x, y, still.Pixel(x * still.Width() / width, y * still.Height() / height));
    return frame;
}

// What keeping the wallpaper's last good frame costs beyond its read-back: its colours, on the
// frame that keeps, and the PNG, made on a worker.
void BM_WallpaperColorsOfAFrame(benchmark::State& state) {
    const Image& frame = PhoneFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(WallpaperColors::FromImage(frame));
}
void BM_KeptFramePng(benchmark::State& state) {
    const Image& frame = PhoneFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::string png, error;
    for (auto _ : state) {
        if (!frame.EncodePng(png, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}

// What every read-back and texture upload pays to turn GL's bottom-up rows the other way.
void BM_FlipVertically(benchmark::State& state) {
    Image image = PhoneFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        image.FlipVertically();
        benchmark::DoNotOptimize(image.Data());
    }
    state.SetBytesProcessed(static_cast<long>(state.iterations()) * static_cast<long>(image.ByteSize()));
}

} // namespace

BENCHMARK(BM_FlipVertically)->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallpaperColorsOfAFrame)->Args({1080, 2340})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptFramePng)->Args({1080, 2340})->Unit(benchmark::kMillisecond);
// Each at both sizes without multisampling and with the 2 and 4 samples a quality level may choose.
BENCHMARK(BM_ClearAndReadBack)->ArgsProduct({{540}, {1170}, {0, 2, 4}})->ArgsProduct({{1080}, {2340}, {0, 2, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LitPrimitives200)->ArgsProduct({{540}, {1170}, {0, 2, 4}})->ArgsProduct({{1080}, {2340}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearWithABrokenCamera)->Args({540, 1170, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
