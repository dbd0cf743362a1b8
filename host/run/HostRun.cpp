#include "host/run/HostRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/core/Assert.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "host/run/RunRenderer.h"
#include "host/run/SensorTraceFeed.h"
#include "host/scenario/ScenarioRunner.h"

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

std::string HostRun::DefaultContentDir() {
    std::error_code ec;
    return engine::Content::FindRoot({ExecutableDir(), std::filesystem::current_path(ec).string()});
}

bool HostRun::RegisterExtension(RunExtension extension) {
    Extensions().push_back(std::move(extension));
    return true;
}

RunPart* HostRun::MissingPart() {
    PELLAR_ASSERT(false, "a run part was asked for that no registered extension made: register its extension "
                         "with HostRun::RegisterExtension");
    engine::Assert::NoSafeWayOut();
}

HostRun::HostRun(RunOptions o) : options(std::move(o)), objects(options.render), bridge(objects, pacer) {}

HostRun::~HostRun() { Finish(); }

bool HostRun::HasQuit() const {
    const engine::Engine* engine = objects.EngineIfAny();
    return engine && engine->HasQuit();
}

bool HostRun::SetUp() {
    if (current && current != this) {
        Log::Error("A run is already going on in this process");
        return false;
    }
    current = this;
    if (!objects.MakeInputs(options)) return false;
    // Before the outputs and the parts, which may ask the run for its frame time.
    pacer.Configure(objects.Config().fps, objects.Config().frameCap);
    return objects.MakeOutputs(*this, Extensions());
}

bool HostRun::Start() {
    if (started) return true;
    if (!SetUp()) return false;
    const RunConfig& config = objects.Config();
    Log::Info(std::string("Run: mode ") + RunConfig::ModeName(config.mode) + ", platform " +
              engine::Application::PlatformName(config.platform) + (config.debug ? ", debug" : "") + ", data " +
              config.dataDir + ", content " + objects.ContentDir());
    if (!objects.Start().Load(objects.GetEngine(), config)) return false;
    started = true;
    Step();
    bridge.SendRunMode(config);
    return true;
}

void HostRun::Step() {
    engine::Engine* engine = objects.EngineIfAny();
    if (!engine || !started || engine->HasQuit()) return;
    if (!pacer.BeginTick()) return;
    SensorTraceFeed* sensorTrace = objects.SensorTrace();
    engine::ScriptedInput& input = objects.Input();
    // An idling scene wakes on the tick that input reaches it; the sensors are read on every tick
    // for that, as the phone's sensor listener stays on.
    if (pacer.Idle() && sensorTrace) sensorTrace->BeforeFrame(*this);
    const std::optional<FramePacer::Frame> frame = pacer.FrameDue(pacer.Idle() && input.Pending());
    if (!frame) return;
    if (sensorTrace) sensorTrace->BeforeFrame(*this);
    for (auto& part : objects.Parts()) part->BeforeFrame(*this);
    // The frame's input is taken from the source, the motion sensors with it when the device has any.
    if (input.HasGyroscope() || input.HasAccelerometer()) pacer.CountSensorRead();
    engine->Step(frame->deltaTime, frame->cost);
    pacer.FrameStepped();
    objects.Renderer().AfterFrame(*this);
    for (auto& part : objects.Parts()) part->AfterFrame(*this);
    if (engine->HasQuit()) Log::Info("The application quit at frame " + std::to_string(engine::Time::FrameCount()));
}

void HostRun::SetBatterySaver(bool on) {
    if (objects.EngineIfAny()) pacer.SetBatterySaver(on);
}

void HostRun::SetVisible(bool shown) {
    if (shown == pacer.Visible()) return;
    // Before hiding, so a part still sees the frame that was on the screen.
    if (!shown)
        for (auto& part : objects.Parts()) part->VisibilityChanged(*this, false);
    pacer.SetVisible(shown);
    if (shown)
        for (auto& part : objects.Parts()) part->VisibilityChanged(*this, true);
}

void HostRun::StepFrames(int count) {
    for (int i = 0; i < count && !HasQuit(); ++i) Step();
}

void HostRun::StepSeconds(double seconds) {
    if (!objects.EngineIfAny() || !started) return;
    // Fixed frame times: count the frames instead of summing floats, so a wait is exact.
    double frames = seconds / static_cast<double>(pacer.FrameTime());
    long n = static_cast<long>(std::ceil(frames - 1e-6));
    for (long i = 0; i < n && !HasQuit(); ++i) Step();
}

void HostRun::Finish() {
    if (finished || !objects.HasLogs()) return;
    finished = true;
    objects.End(*this);
    if (current == this) current = nullptr;
}

int HostRun::Run() {
    if (!Start()) {
        Finish();
        return 2;
    }
    const RunConfig& config = objects.Config();
    int status = 0;
    long total = config.frames;
    if (!config.script.empty()) {
        ScenarioRunner runner(*this, config.script, std::cout);
        status = runner.Run() ? 0 : 1;
        if (total < 0) total = 0;
    } else if (total < 0) {
        total = DefaultFrames;
    }
    const auto interrupted = [this] { return options.interrupt && *options.interrupt != 0; };
    while (pacer.FramesStepped() < total && !HasQuit() && !interrupted()) Step();
    if (interrupted())
        Log::Warning("Interrupted after " + std::to_string(pacer.FramesStepped()) +
                     " frames: the run ends and finishes what it wrote with them");
    // A run keeps going past a scene it could not load; its end says so. A scenario's own
    // expectations decide its status (it may load a missing scene on purpose).
    const std::vector<std::string> failed = objects.GetEngine().Scenes().FailedLoads();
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
