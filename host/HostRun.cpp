/*
 * Drives one engine run on the desktop from its options to its teardown. SetUp checks the options
 * and installs process-wide engine state, Start loads the first scene, steps one frame and sends
 * the run mode, and Step advances a frame with the registered extensions called around it. Finish
 * takes everything down; Run calls it on both of its paths and the destructor calls it again. The
 * static `current` admits one run at a time, while the extension list is shared by successive
 * runs.
 */
#include "host/HostRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>
#include <CLI/CLI.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "host/FiniteRange.h"
#include "host/ScenarioRunner.h"
#include "host/SceneFileSource.h"
#include "platform/ServiceSettings.h"

namespace host {

using engine::Log;

namespace {
// Extensions register from static initialisers in other files, whose order across files is
// unspecified. A function-local static is built on first use, so the list exists for whichever
// registers first.
std::vector<RunExtension>& Extensions() {
    static std::vector<RunExtension> list;
    return list;
}

// Each number must use up its whole part, because stoi stops quietly at the first character it
// cannot read: "1080x23a" leaves a rest of 3 characters with 2 used and is refused. An empty or
// overflowing number throws and is refused too. On false, w and h may already have been changed.
bool ParseScreen(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        std::string rest = text.substr(x + 1);
        h = std::stoi(rest, &used);
        if (used != rest.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    return w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Reads the Linux link to the running binary; where it cannot be read the result is an empty
// string, not an exception.
std::string ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

struct HostRun::Sinks {
    engine::StderrLogSink err;
    std::unique_ptr<engine::FileLogSink> file;
};

// The options are bound to the fields of `o` by reference, so it must outlive the parsing. Values
// already in `o` serve as the defaults.
void AddRunOptions(CLI::App& app, RunOptions& o) {
    app.add_option("--mode", o.mode, "Run mode the Android side sends: application, wallpaper, preview or none")
        ->check(CLI::IsMember({"application", "wallpaper", "preview", "none"}))
        ->capture_default_str();
    app.add_option("--data", o.dataDir, "Persistent data folder (created when missing)")->required();
    app.add_option("--platform", o.platform, "Platform identity: android, editor or desktop")
        ->check(CLI::IsMember({"android", "editor", "desktop"}))
        ->capture_default_str();
    app.add_flag("--debug", o.debug, "Run as a debug build");
    // A negative count is refused here, which leaves the field's initial -1 free to mean that no
    // count was given.
    app.add_option("--frames", o.frames, "Frames in all (default 300 without a script; with one, extra frames up to N)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fps", o.fps, "Frames per second of engine time")->check(FiniteRange(0.1, 1000.0))->capture_default_str();
    app.add_option("--seed", o.seed, "Seed of the engine's random numbers")->capture_default_str();
    app.add_option("--screen", o.screen, "Screen size WxH in pixels")->capture_default_str();
    app.add_option("--sensors", o.sensors, "Motion sensors present: gyro (with accelerometer), accel or none")
        ->check(CLI::IsMember({"gyro", "accel", "none"}))
        ->capture_default_str();
    app.add_option("--script", o.script, "Scenario script to run after the first frame");
    app.add_option("--services", o.servicesFile, "JSON settings of the platform stand-ins");
    app.add_option("--clock", o.clock, "Local wall clock at the start, YYYY-MM-DDTHH:MM:SS (default: system time)");
    app.add_option("--content", o.contentDir, "Content folder (default: the repository's content/)");
    app.add_option("--scene", o.scene, "First scene: a scene name of the build list or a scene file (default: build index 0)");
    for (const RunExtension& e : Extensions())
        if (e.addOptions) e.addOptions(app);
}

// With an error code, current_path gives an empty path instead of throwing when the working folder
// cannot be found.
std::string HostRun::DefaultContentDir() {
    std::error_code ec;
    return engine::Content::FindRoot({ExecutableDir(), std::filesystem::current_path(ec).string()});
}

// The constant true lets a file register by initialising a static bool.
bool HostRun::RegisterExtension(RunExtension extension) {
    Extensions().push_back(std::move(extension));
    return true;
}

HostRun::HostRun(RunOptions o) : options(std::move(o)) {}

HostRun::~HostRun() { Finish(); }

// False before SetUp has made the engine and again after Finish has destroyed it.
bool HostRun::HasQuit() const { return engine && engine->HasQuit(); }

// A false return leaves whatever was already built in place; Finish, from Run or the destructor,
// takes it down.
bool HostRun::SetUp() {
    // Refusing before `sinks` exists matters: Finish returns at once without sinks, so the refused
    // run cannot tear down the state of the one going on.
    if (current && current != this) {
        Log::Error("A run is already going on in this process");
        return false;
    }
    current = this;

    // The log first, so every later problem reaches the file and the capture too.
    sinks = std::make_unique<Sinks>();
    // Kept apart from `sinks` because Finish leaves it alone, so Logs() still refers to a live
    // object after the run has ended.
    capture = std::make_unique<engine::CaptureLogSink>();
    engine::Log::AddSink(&sinks->err);
    if (options.dataDir.empty()) {
        Log::Error("No data folder: give --data DIR");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        Log::Error("Cannot create the data folder " + options.dataDir + (ec ? ": " + ec.message() : ""));
        return false;
    }
    sinks->file = std::make_unique<engine::FileLogSink>(engine::FileUtil::Join(options.dataDir, options.logName));
    if (sinks->file->IsOpen()) engine::Log::AddSink(sinks->file.get());
    else Log::Warning("Cannot write the log file in " + options.dataDir + "; logging to standard error only");
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::PlayerPrefs::Unload();

    engine::RuntimePlatform platform;
    if (!engine::Application::ParsePlatform(options.platform, platform)) {
        Log::Error("Unknown platform \"" + options.platform + "\": expected android, editor or desktop");
        return false;
    }
    int width = 0, height = 0;
    if (!ParseScreen(options.screen, width, height)) {
        Log::Error("Bad screen size \"" + options.screen + "\": expected WxH, for example 1080x2340");
        return false;
    }
    // The negated comparison also catches NaN, which compares false with everything. Infinity
    // would pass it and give a frame time of 0, hence the second test.
    if (!(options.fps > 0.0f) || !std::isfinite(options.fps)) {
        Log::Error("Bad frame rate " + std::to_string(options.fps) + ": expected a number above 0");
        return false;
    }
    // A gyroscope implies an accelerometer: "gyro" sets both flags, "accel" only the second. Any
    // other word leaves both false, and only "none" may do that.
    bool gyro = options.sensors == "gyro";
    bool accel = gyro || options.sensors == "accel";
    if (!gyro && !accel && options.sensors != "none") {
        Log::Error("Unknown sensors \"" + options.sensors + "\": expected gyro, accel or none");
        return false;
    }
    if (options.mode != "application" && options.mode != "wallpaper" && options.mode != "preview" &&
        options.mode != "none") {
        Log::Error("Unknown run mode \"" + options.mode + "\": expected application, wallpaper, preview or none");
        return false;
    }
    // Parsed early so that a bad text stops the run before the engine is made; left empty, it
    // selects system time further down.
    std::optional<engine::DateTime> clock;
    if (!options.clock.empty()) {
        clock = engine::DateTime::Parse(options.clock);
        if (!clock) {
            Log::Error("Bad clock \"" + options.clock + "\": expected YYYY-MM-DDTHH:MM:SS");
            return false;
        }
    }

    contentDir = options.contentDir;
    if (contentDir.empty()) contentDir = DefaultContentDir();
    if (contentDir.empty() || !engine::Content::SetRoot(contentDir)) {
        Log::Error(contentDir.empty() ? std::string("No content folder found near the executable: give --content DIR")
                                      : "The content folder " + contentDir + " has no build.json");
        return false;
    }

    engine::Application::SetPlatform(platform);
    engine::Application::SetDebugBuild(options.debug);
    engine::Screen::SetSize(width, height);
    frameTime = 1.0f / options.fps;
    engine::AssetDatabase::Instance().Clear();
    if (options.servicesFile.empty()) platform::ServiceSettings::Reset();
    else if (!platform::ServiceSettings::Load(options.servicesFile)) return false;

    engine::EngineSettings settings;
    settings.seed = options.seed;
    engine = std::make_unique<engine::Engine>(settings);
    input = std::make_unique<engine::ScriptedInput>();
    input->SetSensors(gyro, accel);
    engine::Input::Reset();
    engine::Input::SetSource(input.get());
    if (clock) engine::Clock::Set(*clock);
    else engine::Clock::UseSystemTime();

    auto list = std::make_unique<engine::BuildListSource>();
    if (!list->Load()) return false;  // logged by the build list
    if (list->BuildCount() == 0) {
        Log::Error("The build list " + engine::Content::Root() + "/build.json names no scene; nothing to start");
        return false;
    }
    startIndex = 0;
    if (!options.scene.empty()) {
        // -1 marks a scene not found yet. The loop stops at the first match, so the lowest index
        // wins among equal names, and a build list name wins over a file of the same name.
        startIndex = -1;
        for (int i = 0; i < list->BuildCount() && startIndex < 0; ++i)
            if (!list->BuildPath(i).empty() && engine::SceneManager::SceneNameFromPath(list->BuildPath(i)) == options.scene)
                startIndex = i;
        std::error_code fileError;
        if (startIndex < 0 && std::filesystem::is_regular_file(options.scene, fileError)) {
            // The wrapper takes over the build list, so `list` is null afterwards; the later
            // assignment to `source` is skipped because `source` is already set.
            auto withFile = std::make_unique<SceneFileSource>(std::move(list), options.scene);
            startIndex = withFile->FileIndex();
            source = std::move(withFile);
        } else if (startIndex < 0) {
            Log::Error("Unknown scene \"" + options.scene + "\": neither a scene name of the build list nor a scene file");
            return false;
        }
    }
    if (!source) source = std::move(list);
    // The engine gets a bare pointer, so `source` must outlive it; Finish resets the engine first.
    engine->Scenes().SetSource(source.get());

    // Callbacks run in registration order and the first failure stops the run. Engine and input
    // exist by now, but no scene is loaded.
    for (RunExtension& e : Extensions())
        if (e.start && !e.start(*this)) {
            Log::Error("The run cannot start: " + e.name + " failed to set up");
            return false;
        }
    return true;
}

bool HostRun::Start() {
    if (started) return true;
    if (!SetUp()) return false;
    Log::Info("Run: mode " + options.mode + ", platform " + options.platform + (options.debug ? ", debug" : "") +
              ", data " + options.dataDir + ", content " + contentDir);
    if (!engine->Scenes().LoadSceneNow(startIndex)) {
        Log::Error("The start scene " + source->BuildPath(startIndex) + " cannot be loaded");
        return false;
    }
    // Must be set before the Step below, which does nothing while it is false.
    started = true;
    Step();
    SendRunMode();
    return true;
}

void HostRun::SendRunMode() {
    if (options.mode == "none") return;
    SendToBridge("RunMode", options.mode);
}

bool HostRun::SendToBridge(const std::string& operation, const std::string& text) {
    if (!engine) return false;
    return engine->SendMessage(BridgeObject, operation, text);
}

// The frame is counted before the afterFrame callbacks, so FramesStepped includes it when they
// ask. Once the application has quit, later calls return at once, which also keeps the quit
// message to a single line.
void HostRun::Step() {
    if (!engine || !started || engine->HasQuit()) return;
    for (RunExtension& e : Extensions())
        if (e.beforeFrame) e.beforeFrame(*this);
    engine->Step(frameTime);
    ++framesStepped;
    for (RunExtension& e : Extensions())
        if (e.afterFrame) e.afterFrame(*this);
    if (engine->HasQuit()) Log::Info("The application quit at frame " + std::to_string(engine::Time::FrameCount()));
}

double HostRun::NextFrameTime() const { return engine::Time::UnscaledTime() + static_cast<double>(frameTime); }

void HostRun::StepFrames(int count) {
    for (int i = 0; i < count && !HasQuit(); ++i) Step();
}

void HostRun::StepSeconds(double seconds) {
    if (!engine || !started) return;
    // Fixed frame times: count the frames instead of summing floats, so a wait is exact.
    double frames = seconds / static_cast<double>(frameTime);
    // The small subtraction absorbs float error before rounding up. At 50 fps the float frame time
    // is slightly under 0.02, so 0.5 s comes to about 25.0000006 frames; plain rounding up would
    // step 26, this steps 25. A true part of a frame still rounds up: 0.51 s takes 26. Zero or
    // negative seconds step none.
    long n = static_cast<long>(std::ceil(frames - 1e-6));
    for (long i = 0; i < n && !HasQuit(); ++i) Step();
}

// Zero, negative, infinite or NaN values are ignored and the current frame time stays.
void HostRun::SetFps(float fps) {
    if (fps > 0.0f && std::isfinite(fps)) frameTime = 1.0f / fps;
}

void HostRun::Finish() {
    if (finished || !sinks) return;
    finished = true;
    // The engine is still alive for these callbacks. They run even when an extension's start
    // failed or was not reached, so a finish callback must cope with that.
    for (RunExtension& e : Extensions())
        if (e.finish && engine) e.finish(*this);
    // The engine goes before the source, input and sinks, because its scenes may still use them or
    // log while being destroyed.
    if (engine) {
        engine->Quit();
        engine.reset();  // destroys every scene: OnDisable and OnDestroy run here
    }
    engine::AssetDatabase::Instance().Clear();
    if (engine::Input::Source() == input.get()) engine::Input::SetSource(nullptr);
    engine::Clock::UseSystemTime();
    source.reset();
    input.reset();
    // The log was handed bare pointers, so the sinks are removed from it before they are
    // destroyed.
    engine::Log::RemoveSink(&sinks->err);
    if (sinks->file) engine::Log::RemoveSink(sinks->file.get());
    sinks.reset();
    if (current == this) current = nullptr;
}

// The total includes the frame Start stepped and those the script stepped: with --frames 200 and
// 120 frames already stepped, 80 more follow. A script without a count adds none. A failed script
// only sets the status; the extra frames still run.
int HostRun::Run() {
    if (!Start()) {
        Finish();
        return 2;
    }
    int status = 0;
    long total = options.frames;
    if (!options.script.empty()) {
        ScenarioRunner runner(*this, options.script, std::cout);
        status = runner.Run() ? 0 : 1;
        if (total < 0) total = 0;
    } else if (total < 0) {
        total = DefaultFrames;
    }
    while (framesStepped < total && !HasQuit()) Step();
    Finish();
    return status;
}

}  // namespace host
