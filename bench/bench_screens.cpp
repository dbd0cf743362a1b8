// The catalog screens on the shipped start scene, drawn headless at 1080x2340 as the app runs them:
// the opening frame of each screen (its time and heap allocations), a steady frame of each open
// screen (allocations, which should be none), and the wallpaper list scrolling, measured against
// the renderer's own clear and read-back of an empty frame of the same size in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/catalog/DialogApplyReminder.h"
#include "app/catalog/ScreenDetailCarousel.h"
#include "app/catalog/ScreenDetailVideo.h"
#include "app/catalog/ScreenHomeCategories.h"
#include "app/catalog/ScreenPrepare.h"
#include "app/catalog/ScreenWallpapers.h"
#include "app/catalog/WallpaperItemList.h"
#include "app/catalog/WallpapersUI.h"
#include "bench/support/HeapAllocations.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollRect.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioRunner.h"

namespace {

// One headless run of the start scene, rendering every frame, with the remote defaults in place.
class StartRun {
public:
    StartRun() {
        data = std::filesystem::temp_directory_path() / ("pellar-bench-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        host::RunOptions o;
        o.mode = "none";
        o.dataDir = data.string();
        o.contentDir = std::string(PELLAR_SOURCE_DIR) + "/content";
        o.servicesFile = std::string(PELLAR_SOURCE_DIR) + "/tests/scenarios/ads/services.json";
        o.clock = "2026-12-21T09:00:00";
        run = std::make_unique<host::HostRun>(o);
        ok = run->Start();
        if (ok) ok = Script("remote start\nremote wait\nads start\nwait 2\nscreenshot warm.png\n");
        navigator = Find<app::WallpapersUI>("WallpapersUI");
    }
    ~StartRun() {
        run->Finish();
        std::filesystem::remove_all(data);
    }
    bool Script(const std::string& text) {
        std::ostringstream out;
        host::ScenarioRunner runner(*run, "bench.scn", out);
        return runner.RunText(text);
    }
    template <class T>
    T* Find(const std::string& path) {
        engine::SceneObject* o = engine::SceneManager::Current()->FindObjectByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Frame() { run->Step(); }

    std::filesystem::path data;
    std::unique_ptr<host::HostRun> run;
    bool ok = false;
    app::WallpapersUI* navigator = nullptr;
};

struct ScreenCase {
    const char* name;
    std::function<void(StartRun&)> open, close;
};

const ScreenCase& Case(int index) {
    static const ScreenCase cases[] = {
        {"home", [](StartRun& r) { r.navigator->OpenScreenHomeCategories(); },
         [](StartRun& r) { r.Find<app::ScreenHomeCategories>("Canvas/ScreenHomeCategories")->GetSceneObject()->SetActive(false); }},
        {"list", [](StartRun& r) { r.navigator->OpenScreenWallpapers(); },
         [](StartRun& r) { r.Find<app::ScreenWallpapers>("Canvas/ScreenWallpapers")->GetSceneObject()->SetActive(false); }},
        {"detail_video", [](StartRun& r) { r.navigator->OpenScreenDetail(r.navigator->GetWallpaperItemList()->wallpapers[7]); },
         [](StartRun& r) {
             r.Find<app::ScreenDetailVideo>("Canvas/ScreenDetailVideo")->Back();
             r.Find<app::ScreenWallpapers>("Canvas/ScreenWallpapers")->GetSceneObject()->SetActive(false);
         }},
        {"carousel", [](StartRun& r) { r.navigator->OpenScreenDetailFirstWallpaper(); },
         [](StartRun& r) { r.Find<app::ScreenDetailCarousel>("Canvas/ScreenDetailCarousel")->GetSceneObject()->SetActive(false); }},
        {"prepare", [](StartRun& r) { r.navigator->OpenScreenPrepare(); },
         [](StartRun& r) { r.Find<app::ScreenPrepare>("Canvas/ScreenPrepare")->Back(); }},
        {"reminder_dialog", [](StartRun& r) { r.Script("key Escape\n"); },
         [](StartRun& r) { r.Find<app::DialogApplyReminder>("Canvas/DialogApplyReminder")->Dismiss(); }},
    };
    return cases[index];
}

// The opening frame: the open call and the frame that first shows the screen.
void BM_OpenScreen(benchmark::State& state) {
    StartRun r;
    if (!r.ok) return state.SkipWithError("the start scene did not run");
    const ScreenCase& c = Case(static_cast<int>(state.range(0)));
    state.SetLabel(c.name);
    if (std::string(c.name) == "reminder_dialog") r.navigator->OpenScreenHomeCategories();
    long allocations = 0, openings = 0;
    for (auto _ : state) {
        long before = bench_support::HeapAllocations();
        c.open(r);
        r.Frame();
        allocations += bench_support::HeapAllocations() - before;
        ++openings;
        state.PauseTiming();
        c.close(r);
        for (int i = 0; i < 3; ++i) r.Frame();
        state.ResumeTiming();
    }
    state.counters["allocs/opening"] = static_cast<double>(allocations) / static_cast<double>(openings ? openings : 1);
}

// A frame of an open screen after it has settled (the prepare screen's animation and the
// carousel's video run on), on the screen's second opening.
void BM_SteadyFrame(benchmark::State& state) {
    StartRun r;
    if (!r.ok) return state.SkipWithError("the start scene did not run");
    const ScreenCase& c = Case(static_cast<int>(state.range(0)));
    state.SetLabel(c.name);
    if (std::string(c.name) == "reminder_dialog") r.navigator->OpenScreenHomeCategories();
    // A first opening to its end (the prepare screen's routine takes at most 7 s), so what shows
    // for the first time (the steps' check marks) has been laid out once; the measured opening is
    // the second.
    c.open(r);
    for (int i = 0; i < 8 * 60; ++i) r.Frame();
    c.close(r);
    for (int i = 0; i < 3; ++i) r.Frame();
    c.open(r);
    for (int i = 0; i < 120; ++i) r.Frame();
    long before = bench_support::HeapAllocations(), frames = 0;
    for (auto _ : state) {
        r.Frame();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench_support::HeapAllocations() - before) / static_cast<double>(frames ? frames : 1);
}

double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The list scrolling steadily, each frame drawn and read back, against the same run's clear and
// read-back of a frame with the canvas off. CPU time is the process's (the rasteriser's threads too).
void BM_ListScrollingVsClearReadback(benchmark::State& state) {
    StartRun r;
    if (!r.ok) return state.SkipWithError("the start scene did not run");
    engine::GraphicsDevice* device = engine::GraphicsDevice::Current();
    if (!device) return state.SkipWithError("no graphics device");
    engine::Image frame;
    engine::SceneObject* canvas = engine::SceneManager::Current()->FindObjectByPath("Canvas");
    auto measure = [&](int frames, const std::function<void()>& before) {
        double start = CpuMs();
        for (int i = 0; i < frames; ++i) {
            before();
            r.Frame();
            device->ReadBackbuffer(frame);
        }
        return (CpuMs() - start) / frames;
    };
    canvas->SetActive(false);
    measure(30, [] {});
    const double clearMs = measure(120, [] {});
    canvas->SetActive(true);

    r.navigator->OpenScreenWallpapers();
    auto* scroll = r.Find<engine::ui::ScrollRect>("Canvas/ScreenWallpapers/List");
    float y = 0;
    auto fling = [&] {
        y += 23.0f;
        if (y > 700) y = 0;
        scroll->Content()->SetAnchoredPosition({0, y});
    };
    measure(60, fling);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        total += measure(1, fling);
        ++frames;
    }
    const double scrollMs = total / static_cast<double>(frames ? frames : 1);
    state.counters["scroll_cpu_ms"] = scrollMs;
    state.counters["clear_readback_cpu_ms"] = clearMs;
    state.counters["ratio"] = scrollMs / clearMs;
}

}  // namespace

BENCHMARK(BM_OpenScreen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SteadyFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScrollingVsClearReadback)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_MAIN();
