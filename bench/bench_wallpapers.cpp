// What a shipped wallpaper costs the phone that starts it all day, measured on the real executable,
// each figure beside a bare EGL program of the same frame size run in the same benchmark (the floor:
// bench/floor/BareEglFrame.cpp), so the ratios say what the wallpaper adds whatever the machine:
//   - process start to the first frame drawn and read back, with the shader program cache cold (a
//     fresh data folder and a fresh driver cache), warm, and with only the driver's own cache warm;
//     and the peak resident memory of those processes;
//   - processor time per second of wallpaper at the 60 and 30 frame caps and while hidden (the
//     wallpaper's time stepped headless as fast as it goes; the start-up is taken off by a run of
//     one frame), beside the same for the still-image floor (bench/floor/StillImage.json: one
//     full-screen textured quad, drawn by the same executable at the same size and the shipped
//     quality settings, multisampling included), run in the same iteration so both see the same
//     machine;
//   - the live-wallpaper engine's own start (run mode wallpaper, the wallpaper set in the app
//     beforehand, caches warm): process start to the end of its second frame (by which the
//     wallpaper's scene shows, whichever scene the engine starts in), and its peak memory.
// The wallpapers are the build list's scenes after the start scene. PELLAR_BENCH_PELLAR names another
// pellar executable to measure (a build of before a change, against the same floors). Set PELLAR_BENCH_SCREEN (WxH,
// default 540x1170, half the phone's sides: a software rasteriser takes half a minute of processor
// time for a second of a wallpaper at the full 1080x2340) and PELLAR_BENCH_SECONDS (of wallpaper for
// the processor times, default 2).
// A table of every wallpaper follows the benchmark's own output.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string Source = PELLAR_SOURCE_DIR;
const std::string STILL_IMAGE = Source + "/bench/floor/StillImage.json";
constexpr const char* FIRST_FRAME = "First frame drawn and read back";

struct Process {
    double firstFrameSeconds = -1;  // from the spawn to the first-frame line on standard error
    double exitSeconds = -1;        // from the spawn to its end
    double cpuSeconds = 0;          // user + system
    double peakMegabytes = 0;       // resident
    bool ok = false;
    std::string err;
};

// Runs a program with these arguments and environment additions (NAME=VALUE, replacing what the
// environment has), reading its standard error as it comes so the first-frame line is timed.
Process Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& add : environment)
            replaced = replaced || entry.compare(0, add.find('=') + 1, add, 0, add.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Process p;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return p;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        p.err = "cannot start " + args[0];
        return p;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        p.err.append(buffer, static_cast<size_t>(n));
        if (p.firstFrameSeconds < 0 && p.err.find(FIRST_FRAME) != std::string::npos)
            p.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return p;
    p.exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    p.cpuSeconds = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    p.peakMegabytes = static_cast<double>(ru.ru_maxrss) / 1024.0;
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return p;
}

std::string Screen() {
    const char* s = std::getenv("PELLAR_BENCH_SCREEN");
    return s && *s ? s : "540x1170";
}
int WallpaperSeconds() {
    const char* s = std::getenv("PELLAR_BENCH_SECONDS");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : 2;
}

fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pellar-bench-wallpapers-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The driver's own shader cache in a folder of the benchmark's (Mesa gives program binaries only
// while it is on).
std::vector<std::string> DriverCache(const fs::path& dir) {
    return {"MESA_SHADER_CACHE_DISABLE=false", "MESA_SHADER_CACHE_DIR=" + (dir / "driver-cache").string()};
}

std::string Pellar() {
    const char* s = std::getenv("PELLAR_BENCH_PELLAR");
    return s && *s ? s : PELLAR_BINARY;
}

Process Wallpaper(const std::string& scene, const fs::path& dir, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {Pellar(), "run",     "--mode",  "none", "--scene",
                                     scene,         "--screen", Screen(), "--data", (dir / "data").string(),
                                     "--shots",     (dir / "shots").string(), "--shot-every", "1000000"};
    args.insert(args.end(), more.begin(), more.end());
    if (std::find(more.begin(), more.end(), "--script") == more.end()) args.insert(args.end(), {"--frames", "1"});
    return Spawn(args, DriverCache(dir));
}

Process Floor(long frames) {
    const std::string screen = Screen();
    const std::string width = screen.substr(0, screen.find('x')), height = screen.substr(screen.find('x') + 1);
    return Spawn({BARE_EGL_BINARY, width, height, std::to_string(frames)}, {});
}

// "Shader programs: L linked from their sources, C from the cache" of a run's log: L.
int ProgramsLinked(const std::string& log) {
    const size_t at = log.rfind("Shader programs: ");
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + 17);
}

std::string Script(const fs::path& dir, const std::string& name, const std::string& text) {
    const fs::path file = dir / name;
    std::ofstream(file) << text;
    return file.string();
}

struct Row {
    double coldMs = 0, warmMs = 0, driverWarmMs = 0, floorMs = 0;
    double coldMb = 0, warmMb = 0, floorMb = 0;
    int linkedCold = -1, linkedWarm = -1;
    double cpu60 = -1, cpu30 = -1, hidden = -1, floor60 = 0, floor30 = 0, still60 = 0, still30 = 0;
    double modeMs = -1, modeMb = 0;
};
std::map<std::string, Row>& Rows() {
    static std::map<std::string, Row> rows;
    return rows;
}

bool Failed(benchmark::State& state, const Process& p, const std::string& what) {
    if (p.ok && (p.firstFrameSeconds >= 0 || what.find("cpu") != std::string::npos)) return false;
    const size_t tail = p.err.size() > 600 ? p.err.size() - 600 : 0;
    state.SkipWithError((what + " failed: " + p.err.substr(tail)).c_str());
    return true;
}

void BM_StartToFirstFrame(benchmark::State& state, const std::string& scene) {
    Row& row = Rows()[scene];
    for (auto _ : state) {
        const fs::path dir = FreshFolder(scene + "-start");
        const Process cold = Wallpaper(scene, dir);
        const Process warm = Wallpaper(scene, dir);
        fs::remove_all(dir / "data" / "shader-cache");
        const Process driverWarm = Wallpaper(scene, dir);
        const Process floor = Floor(1);
        if (Failed(state, cold, "the cold start") || Failed(state, warm, "the warm start") ||
            Failed(state, driverWarm, "the start with the driver's cache") || Failed(state, floor, "the floor"))
            return;
        state.SetIterationTime(cold.firstFrameSeconds);
        row.coldMs = 1000 * cold.firstFrameSeconds;
        row.warmMs = 1000 * warm.firstFrameSeconds;
        row.driverWarmMs = 1000 * driverWarm.firstFrameSeconds;
        row.floorMs = 1000 * floor.firstFrameSeconds;
        row.coldMb = cold.peakMegabytes;
        row.warmMb = warm.peakMegabytes;
        row.floorMb = floor.peakMegabytes;
        row.linkedCold = ProgramsLinked(cold.err);
        row.linkedWarm = ProgramsLinked(warm.err);
        fs::remove_all(dir);
    }
    state.counters["cold_ms"] = row.coldMs;
    state.counters["warm_ms"] = row.warmMs;
    state.counters["driver_warm_ms"] = row.driverWarmMs;
    state.counters["floor_ms"] = row.floorMs;
    state.counters["x_floor_cold"] = row.coldMs / row.floorMs;
    state.counters["x_floor_warm"] = row.warmMs / row.floorMs;
    state.counters["peak_MB"] = row.coldMb;
    state.counters["floor_MB"] = row.floorMb;
    state.counters["x_floor_MB"] = row.coldMb / row.floorMb;
    state.counters["linked_cold"] = row.linkedCold;
    state.counters["linked_warm"] = row.linkedWarm;
}

// Processor seconds per second of a scene (a build-list name or a scene file) at the 60 and 30 caps
// and hidden, the start-up and first frame taken off.
struct SceneCpu {
    double at60 = -1, at30 = -1, hidden = -1, total60 = 0;
    std::string failure;
};
SceneCpu CpuPerSecond(const std::string& scene, const std::string& tag, bool withHidden) {
    const int seconds = WallpaperSeconds();
    const std::string ticks = std::to_string(60 * seconds);
    const fs::path dir = FreshFolder(tag + "-cpu");
    // The start-up and one frame: what each run below adds its wallpaper time to. Caches warm.
    const std::string base = Script(dir, "base.scn", "frames 1\n");
    Wallpaper(scene, dir, {"--script", base});
    const Process start = Wallpaper(scene, dir, {"--script", base});
    const std::string shown = Script(dir, "shown.scn", "frames 1\nframes " + ticks + "\n");
    const std::string hidden = Script(dir, "hidden.scn", "frames 1\nvisibility hidden\nframes " + ticks + "\n");
    const Process at60 = Wallpaper(scene, dir, {"--script", shown, "--frame-cap", "60"});
    const Process at30 = Wallpaper(scene, dir, {"--script", shown, "--frame-cap", "30"});
    const Process away = withHidden ? Wallpaper(scene, dir, {"--script", hidden}) : start;
    SceneCpu cpu;
    for (const auto& [p, what] : {std::pair{&start, "start"}, {&at60, "run at 60"}, {&at30, "run at 30"}, {&away, "run hidden"}}) {
        if (p->ok) continue;
        const size_t tail = p->err.size() > 600 ? p->err.size() - 600 : 0;
        cpu.failure = tag + ": the cpu " + what + " failed: " + p->err.substr(tail);
        return cpu;
    }
    const double s = static_cast<double>(seconds);
    cpu.at60 = (at60.cpuSeconds - start.cpuSeconds) / s;
    cpu.at30 = (at30.cpuSeconds - start.cpuSeconds) / s;
    cpu.hidden = std::max(0.0, away.cpuSeconds - start.cpuSeconds) / s;
    cpu.total60 = at60.cpuSeconds;
    fs::remove_all(dir);
    return cpu;
}

void BM_CpuPerWallpaperSecond(benchmark::State& state, const std::string& scene) {
    Row& row = Rows()[scene];
    const int seconds = WallpaperSeconds();
    for (auto _ : state) {
        // The still image first and the wallpaper after, so a busy spell of the machine shows in both.
        const SceneCpu still = CpuPerSecond(STILL_IMAGE, scene + "-still", false);
        const SceneCpu wallpaper = CpuPerSecond(scene, scene, true);
        const Process floorStart = Floor(1), floor60 = Floor(1 + 60L * seconds), floor30 = Floor(1 + 30L * seconds);
        for (const std::string& failure : {still.failure, wallpaper.failure}) {
            if (failure.empty()) continue;
            state.SkipWithError(failure.c_str());
            return;
        }
        if (Failed(state, floor60, "the cpu floor")) return;
        const double s = static_cast<double>(seconds);
        row.cpu60 = wallpaper.at60;
        row.cpu30 = wallpaper.at30;
        row.hidden = wallpaper.hidden;
        row.still60 = still.at60;
        row.still30 = still.at30;
        row.floor60 = (floor60.cpuSeconds - floorStart.cpuSeconds) / s;
        row.floor30 = (floor30.cpuSeconds - floorStart.cpuSeconds) / s;
        state.SetIterationTime(wallpaper.total60);
    }
    state.counters["cpu_s_per_s_60"] = row.cpu60;
    state.counters["cpu_s_per_s_30"] = row.cpu30;
    state.counters["cpu_s_per_s_hidden"] = row.hidden;
    state.counters["still_60"] = row.still60;
    state.counters["still_30"] = row.still30;
    state.counters["x_still_60"] = row.still60 > 0 ? row.cpu60 / row.still60 : 0;
    state.counters["x_still_30"] = row.still30 > 0 ? row.cpu30 / row.still30 : 0;
    state.counters["floor_60"] = row.floor60;
    state.counters["floor_30"] = row.floor30;
    state.counters["x_floor_60"] = row.floor60 > 0 ? row.cpu60 / row.floor60 : 0;
    state.counters["x_floor_30"] = row.floor30 > 0 ? row.cpu30 / row.floor30 : 0;
}

void BM_WallpaperModeStart(benchmark::State& state, const std::string& scene) {
    Row& row = Rows()[scene];
    for (auto _ : state) {
        const fs::path dir = FreshFolder(scene + "-mode");
        const std::string data = (dir / "data").string();
        // Set in the app as a person sets it: selected, then reported set by the Android side.
        const std::string set =
            Script(dir, "set.scn", "android SelectWallpaper " + scene + "\nandroid AndroidWallpaperChanged\n");
        const Process app = Spawn({Pellar(), "run", "--mode", "application", "--screen", Screen(), "--data", data,
                                   "--script", set},
                                  DriverCache(dir));
        const std::vector<std::string> live = {Pellar(), "run",   "--mode",     "wallpaper", "--screen",
                                               Screen(),      "--data", data,        "--frames",  "2",
                                               "--shots",     (dir / "shots").string(), "--shot-every", "1000000"};
        Spawn(live, DriverCache(dir));  // the caches warm, as on every start but the first
        const Process start = Spawn(live, DriverCache(dir));
        if (!app.ok) {
            state.SkipWithError(("setting the wallpaper in the app failed: " + app.err).c_str());
            return;
        }
        if (Failed(state, start, "the wallpaper-mode start")) return;
        state.SetIterationTime(start.exitSeconds);
        row.modeMs = 1000 * start.exitSeconds;
        row.modeMb = start.peakMegabytes;
        fs::remove_all(dir);
    }
    state.counters["start_to_second_frame_end_ms"] = row.modeMs;
    state.counters["peak_MB"] = row.modeMb;
}

std::vector<std::string> Wallpapers() {
    std::ifstream in(Source + "/content/build.json");
    const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!build.is_object() || !build["scenes"].is_array()) return names;
    for (size_t i = 1; i < build["scenes"].size(); ++i)
        if (build["scenes"][i].is_string()) names.push_back(fs::path(build["scenes"][i].get<std::string>()).stem().string());
    return names;
}

void PrintTable() {
    if (Rows().empty()) return;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    // The wallpaper-mode starts alone (a --benchmark_filter) fill no row of the first table.
    const bool starts = std::any_of(Rows().begin(), Rows().end(),
                                    [](const auto& r) { return r.second.coldMs > 0 || r.second.cpu60 >= 0; });
    if (starts) {
        std::printf("\nWallpapers at %s; floor: a bare EGL program clearing and reading back a frame of that size.\n",
                    Screen().c_str());
        std::printf("%-13s %22s %22s %10s %20s %17s %17s %9s\n", "wallpaper", "start cold ms (x floor)",
                    "start warm ms (x floor)", "drv warm", "peak MB (x floor)", "cpu/s @60 (x fl)", "cpu/s @30 (x fl)",
                    "hidden");
        for (const auto& [name, r] : Rows()) {
            std::printf("%-13s %12.0f (%6.1fx) %12.0f (%6.1fx) %10.0f %11.0f (%5.1fx) %8.3f (%5.1fx) %8.3f (%5.1fx) "
                        "%9.4f\n",
                        name.c_str(), r.coldMs, ratio(r.coldMs, r.floorMs), r.warmMs, ratio(r.warmMs, r.floorMs),
                        r.driverWarmMs, r.coldMb, ratio(r.coldMb, r.floorMb), r.cpu60, ratio(r.cpu60, r.floor60),
                        r.cpu30, ratio(r.cpu30, r.floor30), r.hidden);
        }
        const Row& any = Rows().begin()->second;
        std::printf("floor: start %.0f ms, peak %.0f MB, cpu/s %.3f at 60 and %.3f at 30\n", any.floorMs, any.floorMb,
                    any.floor60, any.floor30);
    }
    if (std::any_of(Rows().begin(), Rows().end(), [](const auto& r) { return r.second.cpu60 >= 0; })) {
        std::printf("\nProcessor seconds per second of wallpaper at %s against the still image (one full-screen textured "
                    "quad, same size and quality settings), each measured in the same iteration\n",
                    Screen().c_str());
        std::printf("%-13s %10s %10s %9s %10s %10s %9s %9s\n", "wallpaper", "cpu/s @60", "still @60", "x still",
                    "cpu/s @30", "still @30", "x still", "hidden");
        for (const auto& [name, r] : Rows()) {
            if (r.cpu60 < 0) continue;
            std::printf("%-13s %10.3f %10.3f %8.1fx %10.3f %10.3f %8.1fx %9.4f\n", name.c_str(), r.cpu60, r.still60,
                        ratio(r.cpu60, r.still60), r.cpu30, r.still30, ratio(r.cpu30, r.still30), r.hidden);
        }
    }
    if (std::none_of(Rows().begin(), Rows().end(), [](const auto& r) { return r.second.modeMs >= 0; })) return;
    std::printf("\nThe live-wallpaper engine's start at %s (run mode wallpaper, caches warm): process start to the end "
                "of its second frame, peak memory\n",
                Screen().c_str());
    for (const auto& [name, r] : Rows())
        if (r.modeMs >= 0) std::printf("%-13s %8.0f ms %8.0f MB\n", name.c_str(), r.modeMs, r.modeMb);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& scene : Wallpapers()) {
        benchmark::RegisterBenchmark(("BM_StartToFirstFrame/" + scene).c_str(),
                                     [scene](benchmark::State& state) { BM_StartToFirstFrame(state, scene); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_WallpaperModeStart/" + scene).c_str(),
                                     [scene](benchmark::State& state) { BM_WallpaperModeStart(state, scene); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_CpuPerWallpaperSecond/" + scene).c_str(),
                                     [scene](benchmark::State& state) { BM_CpuPerWallpaperSecond(state, scene); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
