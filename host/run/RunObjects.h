#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/run/RenderOutputs.h"
#include "host/run/RunConfig.h"
#include "host/run/RunExtension.h"
#include "host/run/RunOptions.h"
#include "host/run/RunPart.h"
#include "host/run/StartScene.h"

namespace engine {
class Engine;
class ScriptedInput;
class CaptureLogSink;
}  // namespace engine

namespace platform {
class DesktopPlatformServices;
}  // namespace platform

namespace host {

class HostRun;
class HotReload;
class RunLogs;
class RunRenderer;
class SensorTraceFeed;

// Everything one run owns, made in this order and ended in the reverse one: the log sinks, the
// platform stand-ins, the engine (with its context), the input, the start scene's source, the
// sensor trace, the renderer, and the parts of the registered extensions. The inputs are made
// before the outputs, so a run that cannot start writes nothing. Main thread only.
class RunObjects {
public:
    explicit RunObjects(const RenderOutputs& render);
    ~RunObjects();
    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;

    // The logs, the checked configuration, the data and content folders, the stand-ins, the engine,
    // the input and the start scene; false after logging why.
    bool MakeInputs(const RunOptions& options);
    // The sensor trace, the renderer, hot reload (window runs) and the extensions' parts; false after
    // logging why.
    bool MakeOutputs(HostRun& run, const std::vector<RunExtension>& extensions);
    // The parts' Finish, the engine's end, the stand-ins' end, the log files closed. Once the logs
    // were made; the renderer's results and the captured lines stay readable.
    void End(HostRun& run);

    bool HasLogs() const { return logs != nullptr; }
    int ErrorsLogged() const;
    const std::string& FirstError() const;
    const RunConfig& Config() const { return config; }
    const std::string& ContentDir() const { return contentDir; }
    engine::Engine* EngineIfAny() { return engine.get(); }
    const engine::Engine* EngineIfAny() const { return engine.get(); }
    engine::Engine& GetEngine() { return *engine; }
    engine::ScriptedInput& Input() { return *input; }
    engine::CaptureLogSink& Capture() { return *capture; }
    platform::DesktopPlatformServices& Services() { return *services; }
    RunRenderer& Renderer() { return *renderer; }
    StartScene& Start() { return *start; }
    SensorTraceFeed* SensorTrace() { return sensorTrace.get(); }
    // In order of creation.
    std::vector<std::unique_ptr<RunPart>>& Parts() { return parts; }

private:
    RunConfig config;
    std::string contentDir;
    std::unique_ptr<RunLogs> logs;
    std::unique_ptr<engine::CaptureLogSink> capture;
    std::unique_ptr<platform::DesktopPlatformServices> services;  // outlives the engine: components use them to the end
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScriptedInput> input;
    std::unique_ptr<StartScene> start;  // and the scene source it chose
    std::unique_ptr<SensorTraceFeed> sensorTrace;
    std::unique_ptr<RunRenderer> renderer;
    std::unique_ptr<HotReload> hotReload;  // window runs: what the author saves shows at once
    std::vector<std::unique_ptr<RunPart>> parts;
};

}  // namespace host
