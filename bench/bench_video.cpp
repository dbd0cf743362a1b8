// Video playback at the catalog's preview size, 1080x1920 H.264:
//  - FfmpegCommandLine: the `ffmpeg` program decoding the same file to null, in this run, on this machine.
//  - DecodeToTexture: the player decoding every frame and uploading it into a render texture as fast
//    as the engine can step (each step advances one video frame); the counter vs_ffmpeg is its frame
//    rate over the command line's.
//  - MainThreadPerFrame: a looping clip playing in a 60 frames a second engine at real pace; the main
//    thread's CPU time per engine frame (frame upload included) and its heap allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/HeapAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr int FPS = 30;
constexpr int FRAMES = 90;

// A clip with detail and motion everywhere (so the encoder cannot make the frames trivial): a colour
// field that drifts, with moving bars.
const std::string& ClipPath() {
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() / "pellar-bench-video";
        std::filesystem::create_directories(dir);
        std::string file = (dir / "preview_1080x1920.mp4").string();
        VideoEncoder encoder;
        std::string error;
        if (!encoder.Open(file, WIDTH, HEIGHT, FPS, error)) {
            std::fprintf(stderr, "bench_video: %s\n", error.c_str());
            return std::string();
        }
        Image frame(WIDTH, HEIGHT);
        for (int i = 0; i < FRAMES; ++i) {
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x) {
                    bool bar = ((x + y / 3 + i * 12) / 40) % 5 == 0;
                    auto r = static_cast<uint8_t>((x * 255 / WIDTH + i * 3) & 255);
                    auto g = static_cast<uint8_t>((y * 255 / HEIGHT + i * 5) & 255);
                    auto b = static_cast<uint8_t>(((x ^ y) + i * 7) & 255);
                    frame.SetPixel(x, y, bar ? Image::Rgba{250, 250, 250, 255} : Image::Rgba{r, g, b, 255});
                }
            if (!encoder.AddFrame(frame, error)) break;
        }
        if (!encoder.Finish(error)) std::fprintf(stderr, "bench_video: %s\n", error.c_str());
        std::fprintf(stderr, "bench_video: %d frames %dx%d, %s, %s\n", encoder.FramesWritten(), WIDTH, HEIGHT,
                     encoder.CodecName().c_str(), file.c_str());
        return file;
    }();
    return path;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Frames a second of `ffmpeg -i FILE -f null -`, measured once per run; 0 when there is no ffmpeg.
double CommandLineFps() {
    static const double fps = [] {
        if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) return 0.0;
        std::string command = "ffmpeg -v error -nostdin -i '" + ClipPath() + "' -f null - 2>/dev/null";
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            auto start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0) return 0.0;
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        }
        return FRAMES / best;
    }();
    return fps;
}

void BM_FfmpegCommandLine(benchmark::State& state) {
    if (ClipPath().empty() || CommandLineFps() == 0.0) {
        state.SkipWithError("no ffmpeg program (Debian package ffmpeg) or no clip");
        return;
    }
    std::string command = "ffmpeg -v error -nostdin -i '" + ClipPath() + "' -f null - 2>/dev/null";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(FRAMES * state.iterations()), benchmark::Counter::kIsRate);
}

struct Playback {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<Engine> engine;
    VideoPlayer* player = nullptr;
    std::shared_ptr<VideoClip> clip;

    bool Start(bool loop, std::string& error) {
        clip = VideoClip::Load("bench/preview.mp4", ClipPath(), error);
        if (!clip) return false;
        device = GraphicsDevice::CreateHeadless(64, 64, error);
        if (!device) return false;
        engine = std::make_unique<Engine>();
        player = SceneObject::Create("Preview")->AddComponent<VideoPlayer>();
        player->SetTargetTexture(std::make_shared<RenderTexture>(WIDTH, HEIGHT, 0));
        player->SetLooping(loop);
        player->SetClip(clip);
        return true;
    }
};

void BM_DecodeToTexture(benchmark::State& state) {
    Playback p;
    std::string error;
    if (ClipPath().empty() || !p.Start(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        p.player->Play();
        while (p.player->IsPlaying()) p.engine->Step(1.0f / FPS);
        frames += p.player->Frame() + 1;
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        p.player->Stop();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    if (double cli = CommandLineFps(); cli > 0)
        state.counters["ffmpeg_fps"] = cli;
}

void BM_MainThreadPerFrame(benchmark::State& state) {
    Playback p;
    std::string error;
    if (ClipPath().empty() || !p.Start(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    p.player->Play();
    // Into the steady state: the decoder has run ahead and the texture exists.
    for (int i = 0; i < 30; ++i) p.engine->Step(1.0f / 60);
    long allocations = 0;
    long uploads = 0;
    long shownBefore = p.player->Frame();
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Real pace, as on a phone: the worker decodes while the main thread waits for the next frame.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        long heap = bench_support::HeapAllocations();
        p.engine->Step(1.0f / 60);
        allocations += bench_support::HeapAllocations() - heap;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        state.SetIterationTime(static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9);
        if (p.player->Frame() != shownBefore) ++uploads;
        shownBefore = p.player->Frame();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["uploads_per_frame"] = static_cast<double>(uploads) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_FfmpegCommandLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeToTexture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MainThreadPerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK_MAIN();
