#include "host/run/HostRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/core/AndroidWallpaperManager.h"
#include "app/core/Globals.h"
#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileError.h"
#include "app/runtime/IdleWhenStill.h"
#include "app/runtime/LauncherOffset.h"
#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "host/run/HotReload.h"
#include "engine/core/NameSuggestion.h"
#include "host/run/RunRenderer.h"
#include "host/run/SceneFileSource.h"
#include "host/run/SensorTraceFeed.h"
#include "host/scenario/ScenarioRunner.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace host {

using engine::Log;

namespace {
std::vector<RunExtension>& Extensions() {
    static std::vector<RunExtension> list;
    return list;
}

std::string ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

// Counts the run's error lines, so a command can tell the truth about a run that logged them.
class HostRun::ErrorCounter : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        if (line.level != engine::LogLevel::Error) return;
        if (count++ == 0) first = line.text;
    }
    int count = 0;
    std::string first;
};

struct HostRun::Sinks {
    explicit Sinks(const std::string& tag) : err(tag) {}
    engine::StderrLogSink err;
    std::unique_ptr<engine::FileLogSink> file;
    ErrorCounter errors;
};

int HostRun::ErrorsLogged() const { return sinks ? sinks->errors.count : errors; }

const std::string& HostRun::FirstError() const { return sinks ? sinks->errors.first : firstError; }

std::string HostRun::DefaultContentDir() {
    std::error_code ec;
    return engine::Content::FindRoot({ExecutableDir(), std::filesystem::current_path(ec).string()});
}

bool HostRun::RegisterExtension(RunExtension extension) {
    Extensions().push_back(std::move(extension));
    return true;
}

RunPart* HostRun::MissingPart() {
    Log::Error("A run part was asked for that no registered extension made");
    std::abort();
}

HostRun::HostRun(RunOptions o) : options(std::move(o)), renderer(std::make_unique<RunRenderer>(options.render)) {}

HostRun::~HostRun() { Finish(); }

bool HostRun::HasQuit() const { return engine && engine->HasQuit(); }

bool HostRun::SetUp() {
    if (current && current != this) {
        Log::Error("A run is already going on in this process");
        return false;
    }
    current = this;

    // The log first, so every later problem reaches the file and the capture too.
    sinks = std::make_unique<Sinks>(options.logTag);
    capture = std::make_unique<engine::CaptureLogSink>();
    engine::Log::AddSink(&sinks->err);
    engine::Log::AddSink(&sinks->errors);
    std::string error;
    std::optional<RunConfig> parsed = RunConfig::Parse(options, error);
    if (!parsed) {
        Log::Error(error);
        return false;
    }
    config = std::move(*parsed);
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec || !std::filesystem::is_directory(config.dataDir)) {
        Log::Error("Cannot create the data folder " + config.dataDir + (ec ? ": " + ec.message() : ""));
        return false;
    }
    const std::string logPath =
        config.logFile.empty() ? engine::FileUtil::Join(config.dataDir, config.logName) : config.logFile;
    sinks->file = std::make_unique<engine::FileLogSink>(logPath);
    if (sinks->file->IsOpen()) engine::Log::AddSink(sinks->file.get());
    else Log::Warning("Cannot write the log file " + logPath + "; logging to standard error only");

    contentDir = config.contentDir;
    if (contentDir.empty()) contentDir = DefaultContentDir();
    if (contentDir.empty() || !engine::Content::SetRoot(contentDir)) {
        Log::Error(contentDir.empty() ? std::string("No content folder found near the executable: give --content DIR")
                                      : "The content folder " + contentDir + " has no build.json");
        return false;
    }
    frameTime = 1.0f / config.fps;
    // Each run is a fresh process on the same phone, talking to a service that starts from its
    // defaults; the stand-ins, their settings and the engine start clean because the run makes them anew.
    services = std::make_unique<platform::DesktopPlatformServices>(config.dataDir);
    if (!config.servicesFile.empty() && !platform::ServiceSettings::Load(config.servicesFile)) return false;
    engine::EngineSettings settings;
    settings.seed = config.seed;
    engine = std::make_unique<engine::Engine>(settings);
    engine::Application::SetPersistentDataPath(config.dataDir);
    engine::Application::SetPlatform(config.platform);
    engine::Application::SetDebugBuild(config.debug);
    engine::Screen::SetSize(config.screenWidth, config.screenHeight);
    input = std::make_unique<engine::ScriptedInput>();
    input->SetSensors(config.HasGyroscope(), config.HasAccelerometer());
    engine::Input::SetSource(input.get());
    if (config.clock) engine::Clock::Set(*config.clock);

    if (!config.script.empty() && !engine::FileUtil::Read(config.script)) {
        Log::Error("The scenario script " + config.script + " cannot be read" +
                   (std::filesystem::exists(config.script, ec) ? "" : ": no such file"));
        return false;
    }
    if (!SelectStartScene()) return false;
    engine->Scenes().SetSource(source.get());

    // The inputs before the outputs: a run that cannot start writes nothing.
    if (!config.sensorTrace.empty()) {
        sensorTrace = SensorTraceFeed::Load(*this, error);
        if (!sensorTrace) {
            Log::Error("Bad sensor trace " + error);
            Log::Error("The run cannot start: sensor trace failed to set up");
            return false;
        }
    }
    if (!renderer->Start(*this)) {  // logged by the renderer
        Log::Error("The run cannot start: rendering failed to set up");
        return false;
    }
    if (config.render.window) hotReload = std::make_unique<HotReload>(contentDir);
    for (RunExtension& e : Extensions()) {
        std::unique_ptr<RunPart> part = e.create ? e.create(*this) : nullptr;
        if (!part) {
            Log::Error("The run cannot start: " + e.name + " failed to set up");
            return false;
        }
        parts.push_back(std::move(part));
    }
    return true;
}

bool HostRun::SelectStartScene() {
    auto list = std::make_unique<engine::BuildListSource>();
    if (!list->Load()) return false;  // logged by the build list
    if (list->BuildCount() == 0) {
        Log::Error("The build list " + engine::Content::Root() + "/build.json names no scene; nothing to start");
        return false;
    }
    startIndex = 0;
    if (!config.scene.empty()) {
        startIndex = -1;
        // A build scene by its name or by its content path ("scenes/WallpaperThemes/Planets.json", as
        // `pellar scenes` prints it).
        std::vector<std::string> names;
        for (int i = 0; i < list->BuildCount(); ++i) {
            const std::string path = list->BuildPath(i);
            if (path.empty()) continue;
            names.push_back(engine::SceneManager::SceneNameFromPath(path));
            if (startIndex < 0 && (names.back() == config.scene || path == config.scene)) startIndex = i;
        }
        std::error_code fileError;
        std::string file = config.scene;
        if (startIndex < 0 && !std::filesystem::is_regular_file(file, fileError)) {
            const std::string inContent = engine::FileUtil::Join(engine::Content::Root(), config.scene);
            if (std::filesystem::is_regular_file(inContent, fileError)) file = inContent;
        }
        if (startIndex < 0 && std::filesystem::is_regular_file(file, fileError)) {
            auto withFile = std::make_unique<SceneFileSource>(std::move(list), file);
            startIndex = withFile->FileIndex();
            source = std::move(withFile);
        } else if (startIndex < 0) {
            Log::Error("Unknown scene \"" + config.scene +
                       "\": neither a scene name or path of the build list nor a scene file" +
                       engine::NameSuggestion::Hint(config.scene, names) + "; `pellar scenes` lists them");
            return false;
        }
    }
    if (!source) source = std::move(list);
    return true;
}

bool HostRun::Start() {
    if (started) return true;
    if (!SetUp()) return false;
    Log::Info(std::string("Run: mode ") + RunConfig::ModeName(config.mode) + ", platform " +
              engine::Application::PlatformName(config.platform) + (config.debug ? ", debug" : "") + ", data " +
              config.dataDir + ", content " + contentDir);
    const int live = LiveWallpaperIndex();
    if (live >= 0 && engine->Scenes().LoadSceneNow(live)) {
        // Of the start scene the wallpaper needs only the bridge the Android side's messages reach.
        engine::SceneObject::Create(BridgeObject)->AddComponent<app::AndroidWallpaperManager>();
    } else if (!engine->Scenes().LoadSceneNow(startIndex)) {
        Log::Error("The start scene " + source->BuildPath(startIndex) + " cannot be loaded");
        return false;
    }
    started = true;
    Step();
    SendRunMode();
    return true;
}

int HostRun::LiveWallpaperIndex() const {
    if (config.mode != RunModeOption::Wallpaper || !config.scene.empty()) return -1;
    // Quietly: whatever is wrong with the file, the bridge's own read on "RunMode" says it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(
            engine::FileUtil::Join(config.dataDir, app::StorageHelper::WALLPAPER_FILE_LIVE), ec))
        return -1;
    std::optional<std::string> name;
    try {
        name = app::StorageHelper::ReadWallpaperLive();
    } catch (const app::WallpaperFileError&) {
        return -1;
    }
    if (!name || name->empty()) return -1;
    for (int i = 0; i < source->BuildCount(); ++i)
        if (i != startIndex && engine::SceneManager::SceneNameFromPath(source->BuildPath(i)) == *name) return i;
    return -1;
}

void HostRun::SendRunMode() {
    if (config.mode == RunModeOption::None) return;
    if (config.mode == RunModeOption::Wallpaper || config.mode == RunModeOption::Preview) {
        // The app only says "File not found": name the file and the way out before it does.
        const bool live = config.mode == RunModeOption::Wallpaper;
        const std::string file = engine::FileUtil::Join(
            config.dataDir, live ? app::StorageHelper::WALLPAPER_FILE_LIVE : app::StorageHelper::WALLPAPER_FILE_PREVIEW);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            Log::Error(std::string("No ") + (live ? "applied" : "selected") + " wallpaper in the data folder: " + file +
                       " does not exist. Apply a wallpaper first (in the app: `pellar run --mode application --window "
                       "--data " + config.dataDir + "`; or a scenario: `android SelectWallpaper NAME`, then `android "
                       "AndroidWallpaperChanged`), or show a scene directly with `--mode none --scene NAME`");
    }
    SendToBridge("RunMode", RunConfig::ModeName(config.mode));
}

bool HostRun::SendToBridge(const std::string& operation, const std::string& text) {
    if (!engine) return false;
    Wake();
    return engine->SendMessage(BridgeObject, operation, text);
}

void HostRun::Step() {
    if (!engine || !started || engine->HasQuit()) return;
    const double tick = static_cast<double>(frameTime);
    if (!visible) {
        // No frame: only the host's time moves on. The clock is set from the moment of hiding, so
        // an hour of frame times adds up to the hour exactly.
        hiddenSeconds += tick;
        if (hiddenAt) engine::Clock::Set(hiddenAt->AddMilliseconds(std::llround(hiddenSeconds * 1000.0)));
        return;
    }
    hostTime += tick;
    const float cap = FrameCap();
    const bool idle = cap > 0.0f && app::IdleWhenStill::CurrentIdleRate() > 0.0f;
    // An idling scene wakes on the tick that input reaches it; the sensors are read on every tick
    // for that, as the phone's sensor listener stays on.
    if (idle && sensorTrace) sensorTrace->BeforeFrame(*this);
    const bool woken = idle && (wake || input->Pending() || app::LauncherOffset::Get() != offsetAtFrame);
    sinceFrame += frameTime;
    if (cap > 0.0f) {
        // Frames land on ticks: the first tick within half a tick of the due time draws. A due time
        // fallen behind (ticks longer than the cap's interval) starts again from this one.
        if (!woken && hostTime + tick / 2 < nextFrameDue) return;
        const double interval = 1.0 / static_cast<double>(cap);
        nextFrameDue = woken || nextFrameDue + interval < hostTime - tick / 2 ? hostTime + interval : nextFrameDue + interval;
    }
    wake = false;
    // The frame's time is the ticks since the last frame, summed as the frame times they were.
    const float sinceLast = sinceFrame;
    sinceFrame = 0.0f;
    if (sensorTrace) sensorTrace->BeforeFrame(*this);
    for (auto& part : parts) part->BeforeFrame(*this);
    // The frame's input is taken from the source, the motion sensors with it when the device has any.
    if (input->HasGyroscope() || input->HasAccelerometer()) ++sensorReads;
    // A frame held back by the cap or an idle rate cost one tick, not the wait before it: what the
    // adaptive quality judges the device by.
    engine->Step(sinceLast, lastFrameCost > 0.0f ? lastFrameCost : sinceLast);
    lastFrameCost = frameTime;
    ++framesStepped;
    offsetAtFrame = app::LauncherOffset::Get();
    // A scene that went idle or woke in this frame: the next frame is due by the cap it left.
    const float capAfter = FrameCap();
    if (cap > 0.0f && capAfter != cap) nextFrameDue = hostTime + 1.0 / static_cast<double>(capAfter);
    renderer->AfterFrame(*this);
    for (auto& part : parts) part->AfterFrame(*this);
    if (engine->HasQuit()) Log::Info("The application quit at frame " + std::to_string(engine::Time::FrameCount()));
}

float HostRun::FrameCap() const {
    float cap = config.frameCap;
    if (batterySaver) cap = cap > 0.0f ? std::min(cap, BatterySaverCap) : BatterySaverCap;
    const float idle = app::IdleWhenStill::CurrentIdleRate();
    return cap > 0.0f && idle > 0.0f ? std::min(cap, idle) : cap;
}

void HostRun::SetBatterySaver(bool on) {
    if (on == batterySaver || !engine) return;
    batterySaver = on;
    Wake();
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    if (on) {
        levelBeforeSaver = quality.GetQualityLevel();
        quality.SetQualityLevel(0);
    } else if (levelBeforeSaver >= 0) {
        quality.SetQualityLevel(levelBeforeSaver);
    }
    quality.SetHeld(on);
    Log::Info(fmt::format("Battery saver {}: at most {} frames a second, quality {}", on ? "on" : "off", FrameCap(),
                          quality.CurrentLevel().name));
}

void HostRun::SetVisible(bool shown) {
    if (shown == visible) return;
    // Before hiding, so a part still sees the frame that was on the screen.
    if (!shown)
        for (auto& part : parts) part->VisibilityChanged(*this, false);
    visible = shown;
    if (!shown) {
        hiddenSeconds = 0;
        hiddenAt.reset();
        if (engine::Clock::IsVirtual()) hiddenAt = engine::Clock::Now();
        Log::Info("The engine is hidden: no frames, no sensor reads until it is shown");
    } else {
        Log::Info(fmt::format("The engine is shown after {:.3f} s hidden", hiddenSeconds));
        Wake();
        for (auto& part : parts) part->VisibilityChanged(*this, true);
    }
}

double HostRun::NextFrameTime() const {
    return engine::Time::UnscaledTime() + static_cast<double>(sinceFrame + frameTime);
}

void HostRun::StepFrames(int count) {
    for (int i = 0; i < count && !HasQuit(); ++i) Step();
}

void HostRun::StepSeconds(double seconds) {
    if (!engine || !started) return;
    // Fixed frame times: count the frames instead of summing floats, so a wait is exact.
    double frames = seconds / static_cast<double>(frameTime);
    long n = static_cast<long>(std::ceil(frames - 1e-6));
    for (long i = 0; i < n && !HasQuit(); ++i) Step();
}

void HostRun::SetFps(float fps) {
    if (fps > 0.0f && std::isfinite(fps)) frameTime = 1.0f / fps;
}

void HostRun::SetFrameCost(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) lastFrameCost = seconds;
}

void HostRun::SetFrameTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) frameTime = seconds;
}

void HostRun::Finish() {
    if (finished || !sinks) return;
    finished = true;
    // Service continuations may still post to the engine or reach a part: let them land first.
    platform::ServiceWorker::WaitIdle();
    if (engine) {
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->Finish(*this);
        while (!parts.empty()) parts.pop_back();
        renderer->Finish(*this);
        sensorTrace.reset();
        hotReload.reset();
        engine->Quit();
        renderer->End(engine);  // destroys every scene: OnDisable and OnDestroy run here
    }
    parts.clear();
    services.reset();  // after the engine, whose components may use them to the end
    source.reset();
    input.reset();
    engine::Log::RemoveSink(&sinks->err);
    engine::Log::RemoveSink(&sinks->errors);
    errors = sinks->errors.count;
    firstError = sinks->errors.first;
    if (sinks->file) engine::Log::RemoveSink(sinks->file.get());
    sinks.reset();
    if (current == this) current = nullptr;
}

int HostRun::Run() {
    if (!Start()) {
        Finish();
        return 2;
    }
    int status = 0;
    long total = config.frames;
    if (!config.script.empty()) {
        ScenarioRunner runner(*this, config.script, std::cout);
        status = runner.Run() ? 0 : 1;
        if (total < 0) total = 0;
    } else if (total < 0) {
        total = DefaultFrames;
    }
    while (framesStepped < total && !HasQuit()) Step();
    // A run keeps going past a scene it could not load; its end says so. A scenario's own
    // expectations decide its status (it may load a missing scene on purpose).
    const std::vector<std::string> failed = engine->Scenes().FailedLoads();
    if (!failed.empty()) {
        std::string list;
        for (const std::string& f : failed) list += (list.empty() ? "" : ", ") + f;
        Log::Error("The run could not load " + std::to_string(failed.size()) + (failed.size() == 1 ? " scene" : " scenes") +
                   " it was asked for: " + list);
        if (status == 0 && config.script.empty()) status = 1;
    }
    Finish();
    return status;
}

}  // namespace host
