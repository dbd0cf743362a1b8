/*
 * Builds what a run needs and takes it down again in a set order. MakeInputs comes first: it opens
 * the log, checks the options and sets up the engine with its process-wide settings. MakeOutputs
 * then relies on that engine, configuration and content folder to make the sensor trace, the
 * renderer and the parts. End tests for the logs and the engine before using them, because a
 * failed MakeInputs can leave either one unmade.
 */
#include "host/run/RunObjects.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/core/Globals.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptedInput.h"
#include "host/run/HostRun.h"
#include "host/run/HotReload.h"
#include "host/run/RunLogs.h"
#include "host/run/RunRenderer.h"
#include "host/run/SensorTraceFeed.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace host {

using engine::Log;

RunObjects::RunObjects(const RenderOutputs& render) : renderer(std::make_unique<RunRenderer>(render)) {}

RunObjects::~RunObjects() = default;

int RunObjects::ErrorsLogged() const { return logs ? logs->Errors() : 0; }

// Returns a reference, so the case without logs needs a string that outlives the call.
const std::string& RunObjects::FirstError() const {
    static const std::string none;
    return logs ? logs->FirstError() : none;
}

bool RunObjects::MakeInputs(const RunOptions& options) {
    // The log first, so every later problem reaches the file and the capture too.
    logs = std::make_unique<RunLogs>(options.logTag);
    capture = std::make_unique<engine::CaptureLogSink>();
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
    // Failing to open the file costs only the file: the run goes on with the sinks that the
    // RunLogs constructor added.
    if (!logs->OpenFile(logPath)) Log::Warning("Cannot write the log file " + logPath + "; logging to standard error only");

    contentDir = config.contentDir;
    if (contentDir.empty()) contentDir = HostRun::DefaultContentDir();
    // SetRoot is reached only with a folder to try, so an empty contentDir in the message below
    // means that neither the option nor the default gave one.
    if (contentDir.empty() || !engine::Content::SetRoot(contentDir)) {
        Log::Error(contentDir.empty() ? std::string("No content folder found near the executable: give --content DIR")
                                      : "The content folder " + contentDir + " has no build.json");
        return false;
    }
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

    // The script is read here only to prove that it can be, and the text is dropped. Finding out
    // now stops the run before MakeOutputs makes folders or files for its results.
    if (std::string why; !config.script.empty() && !engine::FileUtil::Read(config.script, &why)) {
        Log::Error("The scenario script " + config.script + " cannot be read" +
                   (std::filesystem::exists(config.script, ec) ? " (" + why + ")" : ": no such file"));
        return false;
    }
    start = std::make_unique<StartScene>();
    if (!start->Choose(config)) return false;
    // The engine is given the address of a source that belongs to start, which is why End resets
    // start only after the engine is gone. The input set above follows the same rule.
    engine->Scenes().SetSource(&start->Source());
    return true;
}

bool RunObjects::MakeOutputs(HostRun& run, const std::vector<RunExtension>& extensions) {
    if (!config.sensorTrace.empty()) {
        std::string error;
        sensorTrace = SensorTraceFeed::Load(run, error);
        if (!sensorTrace) {
            Log::Error("Bad sensor trace " + error);
            Log::Error("The run cannot start: sensor trace failed to set up");
            return false;
        }
    }
    if (!renderer->Start(run)) {  // logged by the renderer
        Log::Error("The run cannot start: rendering failed to set up");
        return false;
    }
    if (config.render.window) hotReload = std::make_unique<HotReload>(contentDir);
    for (const RunExtension& e : extensions) {
        // An extension without a factory counts as one that failed. Parts made before the failure
        // stay in the list for End to finish and destroy.
        std::unique_ptr<RunPart> part = e.create ? e.create(run) : nullptr;
        if (!part) {
            Log::Error("The run cannot start: " + e.name + " failed to set up");
            return false;
        }
        parts.push_back(std::move(part));
    }
    return true;
}

void RunObjects::End(HostRun& run) {
    // The logs are the first thing MakeInputs makes, so without them there is nothing to take
    // down.
    if (!logs) return;
    // Service continuations may still post to the engine or reach a part: let them land first.
    platform::ServiceWorker::WaitIdle();
    if (engine) {
        // Every part is finished before the first one is destroyed, so a Finish can still reach
        // the other parts. With parts A, B and C, Finish runs on C, B, A, and then they are
        // destroyed in that same order.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->Finish(run);
        while (!parts.empty()) parts.pop_back();
        // May draw the current scene once more for the still, so it has to run while the engine
        // and its scenes exist.
        renderer->Finish(run);
        sensorTrace.reset();
        hotReload.reset();
        engine->Quit();
        renderer->End(engine);  // destroys every scene: OnDisable and OnDestroy run here
    }
    parts.clear();
    services.reset();  // after the engine, whose components may use them to the end
    start.reset();
    input.reset();
    logs->Close();
}

}  // namespace host
