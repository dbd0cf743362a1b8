// What a person waits for, measured on the real executable: the app's cold start to its first
// screen, and the apply road from the tap on apply to the live-wallpaper engine's first frame of the
// new scene (engine processes started, scenes loaded). Each is also given as a ratio to a bare
// `pellar run --frames 1` of an empty start scene measured in the same run, so the figures say
// what the system adds over the engine's own start, whatever the machine.
//
// The services and ads answer at once (bench/road/zero_latency.json): what is left is the
// system's own cost. Process times are wall-clock; CPU is user + system of the process and of
// the engine processes it waited for.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

const std::string Source = PELLAR_SOURCE_DIR;

struct Usage {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    bool ok = false;
};

// Runs pellar with these arguments and measures it; its standard output goes to outFile (or
// nowhere), its standard error nowhere.
Usage RunPellar(const std::vector<std::string>& arguments, const std::string& outFile = "/dev/null") {
    std::vector<std::string> args = {PELLAR_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Usage usage;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return usage;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return usage;
    usage.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    usage.cpuSeconds = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    usage.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return usage;
}

std::string FreshData(const char* name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pellar-bench-road-" + std::string(name));
    std::filesystem::remove_all(dir);
    return dir.string();
}

Usage BareRun() {
    return RunPellar({"run", "--frames", "1", "--mode", "none", "--content", Source + "/bench/road/content", "--data",
                      FreshData("bare")});
}

// One measured repetition: the figure itself and the bare run beside it, so both see the same
// machine load.
void Report(benchmark::State& state, const Usage& total, const Usage& bare, int repetitions) {
    state.counters["wall_ms"] = total.wallSeconds * 1000 / repetitions;
    state.counters["cpu_ms"] = total.cpuSeconds * 1000 / repetitions;
    state.counters["bare_wall_ms"] = bare.wallSeconds * 1000 / repetitions;
    state.counters["bare_cpu_ms"] = bare.cpuSeconds * 1000 / repetitions;
    state.counters["x_bare_wall"] = bare.wallSeconds > 0 ? total.wallSeconds / bare.wallSeconds : 0;
    state.counters["x_bare_cpu"] = bare.cpuSeconds > 0 ? total.cpuSeconds / bare.cpuSeconds : 0;
}

void Add(Usage& into, const Usage& one) {
    into.wallSeconds += one.wallSeconds;
    into.cpuSeconds += one.cpuSeconds;
}

// The frame the script's `until` found the first screen at ("PATH active at frame N").
long FrameOfFirstScreen(const std::string& printed) {
    std::ifstream in(printed);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = text.find(" active at frame ");
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + 17);
}

// A fresh install's start in application mode until the first screen is active, then the
// process ends.
void BM_ColdStartToFirstScreen(benchmark::State& state) {
    Usage total, bare;
    int n = 0;
    long frames = -1;
    const std::string printed = FreshData("cold-output") + ".txt";
    for (auto _ : state) {
        Usage one = RunPellar({"run", "--mode", "application", "--data", FreshData("cold"), "--services",
                               Source + "/bench/road/zero_latency.json", "--script", Source + "/bench/road/first_screen.scn"},
                              printed);
        frames = FrameOfFirstScreen(printed);
        if (!one.ok || frames < 0) {
            state.SkipWithError("the cold start run failed (run bench/road/first_screen.scn by hand to see why)");
            return;
        }
        state.SetIterationTime(one.wallSeconds);
        Usage b = BareRun();
        Add(total, one);
        Add(bare, b);
        ++n;
    }
    state.counters["frames"] = static_cast<double>(frames);
    Report(state, total, bare, n);
}
BENCHMARK(BM_ColdStartToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The apply road in the device host: the same walk to the prepare screen's enabled apply button
// with and without the apply itself (the tap, the preview engine started on the stored scene, the
// wallpaper set, the wallpaper engine started and its first frame of the new scene); the
// difference is the road.
void BM_ApplyRoadToTheWallpapersFirstFrame(benchmark::State& state) {
    Usage withApply, without, bare;
    int n = 0;
    for (auto _ : state) {
        auto device = [](const char* script) {
            return RunPellar({"device", "--script", Source + "/bench/road/" + script, "--data", FreshData(script),
                              "--services", Source + "/bench/road/zero_latency.json"});
        };
        Usage a = device("to_apply.dev");
        Usage b = device("apply_road.dev");
        if (!a.ok || !b.ok) {
            state.SkipWithError("a device script failed (run bench/road/apply_road.dev with pellar device to see why)");
            return;
        }
        state.SetIterationTime(std::max(0.0, b.wallSeconds - a.wallSeconds));
        Add(without, a);
        Add(withApply, b);
        Add(bare, BareRun());
        ++n;
    }
    Usage road{withApply.wallSeconds - without.wallSeconds, withApply.cpuSeconds - without.cpuSeconds, true};
    Report(state, road, bare, n);
}
BENCHMARK(BM_ApplyRoadToTheWallpapersFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
