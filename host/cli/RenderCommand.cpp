// `pellar render SCENE`: a scene rendered headless to numbered PNG frames, a still and an MP4.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include <cstdio>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"

namespace host {
namespace {

// The signal that asked a render to stop (Ctrl+C, a SIGTERM): the frames so far are still finished
// into a whole video, which a killed encoder would leave without its index.
volatile std::sig_atomic_t stopSignal = 0;
// A second signal ends the program at once, as if none were caught.
void AskToStop(int signal) {
    stopSignal = signal;
    std::signal(signal, SIG_DFL);
}

// SIGINT and SIGTERM go to AskToStop while it lives; what was there before comes back after.
class StopOnSignals {
public:
    StopOnSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = AskToStop;
        action.sa_flags = SA_RESTART;  // the encoder's writes go on
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt);
        sigaction(SIGTERM, &action, &oldTerm);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction oldInt {}, oldTerm {};
};

struct RenderJob {
    RunOptions run;
    // Passed on as text to run.screen; Render does not parse it.
    std::string size = "540x1170";
    int frames = 60;
    std::string outDir;
    std::string videoFile;
    std::string stillFile;
    bool quiet = false;
    std::string logFile;
};

// The log of a render is kept beside what it wrote, so a frame that looks wrong has its story next
// to it: DIR/render.log for --out, else FILE.log beside the video or the still.
std::string LogBeside(const RenderJob& s) {
    if (!s.outDir.empty()) return (std::filesystem::path(s.outDir) / "render.log").string();
    // The video goes before the still: with a.mp4 and b.png the log is a.log. Render has already
    // refused a job with no output at all, so one of the names is set.
    std::filesystem::path file(s.videoFile.empty() ? s.stillFile : s.videoFile);
    return file.replace_extension(".log").string();
}

// Folders of renders that were killed before they could remove their own.
void RemoveStaleRenderFolders(const std::filesystem::path& temp) {
    std::error_code ec;
    std::filesystem::directory_iterator it(temp, ec), end;
    // A folder that cannot be listed sets ec, which ends the loop without a message.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        static constexpr std::string_view prefix = "pellar-render-";
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits keeps stol from throwing and the number within a 32-bit pid_t; a
        // name such as pellar-render-12a is passed over.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only asks whether the process exists. Success means it is
        // running, and EPERM that it runs under another user; only ESRCH shows that the owner is
        // gone and the folder may be removed.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        // is_directory follows links, so a symbolic link has to be excluded separately.
        if (it->is_directory(removeError) && !it->is_symlink(removeError)) std::filesystem::remove_all(it->path(), removeError);
    }
}

// wanted must be in lower case with its dot: clip.MP4 matches ".mp4".
bool HasExtension(const std::string& file, const std::string& wanted) {
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == wanted;
}

int Render(RenderJob& s) {
    if (s.outDir.empty() && s.videoFile.empty() && s.stillFile.empty()) {
        fmt::print(stderr, "pellar render: nothing to write; give --out DIR, --video FILE.mp4 or --still FILE.png\n");
        return 2;
    }
    if (s.frames < 1) {
        fmt::print(stderr, "pellar render: --frames must be 1 or more, got {}\n", s.frames);
        return 2;
    }
    if (!s.videoFile.empty() && !HasExtension(s.videoFile, ".mp4")) {
        fmt::print(stderr, "pellar render: --video writes an MP4 file; name it FILE.mp4 (got {})\n", s.videoFile);
        return 2;
    }
    if (!s.stillFile.empty() && !HasExtension(s.stillFile, ".png")) {
        fmt::print(stderr, "pellar render: --still writes a PNG file; name it FILE.png (got {})\n", s.stillFile);
        return 2;
    }
    const long videoFps = std::lround(s.run.fps);
    if (!s.videoFile.empty() && (videoFps < 1 || videoFps > 240)) {
        fmt::print(stderr, "pellar render: a video needs 1 to 240 frames per second, got {}\n", s.run.fps);
        return 2;
    }
    // Without --data the run gets a folder of its own that goes away afterwards.
    std::filesystem::path ownData;
    if (s.run.dataDir.empty()) {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        RemoveStaleRenderFolders(temp);
        ownData = temp / fmt::format("pellar-render-{}", ::getpid());
        std::filesystem::remove_all(ownData, ec);
        s.run.dataDir = ownData.string();
    }
    s.run.screen = s.size;
    s.run.frames = s.frames;

    RenderOutputs& o = s.run.render;
    o.shotsDir = s.outDir;
    o.videoFile = s.videoFile;
    o.videoFps = static_cast<int>(videoFps);
    o.stillFile = s.stillFile;
    o.progress = !s.quiet;
    s.run.logFile = s.logFile.empty() ? LogBeside(s) : s.logFile;
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(s.run.logFile).parent_path(), ec);
        std::filesystem::remove(s.run.logFile, ec);  // this render's story only
    }
    int status = 0;
    {
        const StopOnSignals stop;
        s.run.interrupt = &stopSignal;
        HostRun run(s.run);  // logs to standard error and the data folder's pellar.log
        status = run.Run();
        const int signal = stopSignal;
        const bool scenarioFailed = status == 1 && !s.run.script.empty();
        const RunRenderer& rendering = run.Renderer();
        // Frames of a scene that logged errors are not what its author meant: the render fails.
        const int errors = run.ErrorsLogged();
        if (status == 0 && (rendering.OutputFailed() || errors > 0)) status = 1;
        if (status != 2) {
            fmt::print("Rendered {} {} of {} at {}", rendering.FramesRendered(),
                       rendering.FramesRendered() == 1 ? "frame" : "frames", s.run.scene, s.size);
            if (!s.outDir.empty()) fmt::print(", {} PNG frames in {}", rendering.ShotsWritten(), s.outDir);
            if (!s.stillFile.empty()) fmt::print(", still {}", s.stillFile);
            if (!s.videoFile.empty()) fmt::print(", video {} ({})", s.videoFile, rendering.VideoCodec());
            if (scenarioFailed) fmt::print("; the scenario script failed");
            if (rendering.OutputFailed()) fmt::print("; some output failed (see the log)");
            if (errors > 0) fmt::print("; {} {} logged, the first: {}", errors, errors == 1 ? "error" : "errors", run.FirstError());
            if (signal != 0) fmt::print("; interrupted by signal {}, the outputs hold the frames rendered", signal);
            fmt::print("\nLog: {}\n", s.run.logFile);
        }
        if (signal != 0) status = 128 + signal;  // as a shell reports a program a signal ended
    }
    if (!ownData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownData, ec);
    }
    return status;
}

std::function<int()> Setup(CLI::App& sub) {
    // The returned function holds a copy of this pointer, which keeps the option storage alive
    // through parsing and the render.
    auto s = std::make_shared<RenderJob>();
    // These defaults are set before the options are added, because capture_default_str copies the
    // current value into the help text; --mode and --fps can still replace theirs.
    s->run.mode = "none";  // the scene itself, without the Android side starting the catalog app
    s->run.fps = 30.0f;
    s->run.frameCap = 0.0f;  // every tick is a frame of the video
    sub.add_option("scene", s->run.scene, "A scene of the build list (name or path, as `pellar scenes` prints it), or a scene file")
        ->required();
    sub.add_option("--frames", s->frames, "Frames to render, 1 or more")->capture_default_str();
    sub.add_option("--fps", s->run.fps, "Frames per second (engine time and video), 0.1 to 1000")->capture_default_str();
    sub.add_option("--size", s->size, "Frame size WxH in pixels")->capture_default_str();
    sub.add_option("--out", s->outDir, "Write every frame as frame_00000.png, ... into this folder");
    sub.add_option("--video", s->videoFile, "Write an MP4 (H.264, or another codec when FFmpeg has no H.264 encoder)");
    sub.add_option("--still", s->stillFile, "Write the last frame as PNG");
    sub.add_option("--data", s->run.dataDir, "Persistent data folder (default: a temporary one)");
    sub.add_option("--content", s->run.contentDir, "Content folder (default: the repository's content/)");
    sub.add_option("--script", s->run.script, "Scenario script driving the device motion and input while rendering (docs/scenarios.md)");
    sub.add_option("--sensors", s->run.sensors, "Motion sensors present: gyro (with accelerometer), accel or none (default gyro)");
    sub.add_option("--mode", s->run.mode, "Run mode sent to the scene's bridge: application, wallpaper, preview or none")
        ->capture_default_str();
    sub.add_option("--seed", s->run.seed, "Seed of the engine's random numbers")->capture_default_str();
    sub.add_flag("--quiet", s->quiet, "No progress line while rendering");
    sub.add_option("--log", s->logFile, "Write the render's log here (default: beside the output: DIR/render.log or FILE.log)");
    AddSensorTraceOption(sub, s->run);
    return [s] { return Render(*s); };
}

// Runs before main, so the command is in the list by the time HostCommands::Main builds the
// parser.
[[maybe_unused]] const bool registered = HostCommands::Register(
    {"render", "Render a scene headless to PNG frames, a still and an MP4", Setup});

}  // namespace
}  // namespace host
