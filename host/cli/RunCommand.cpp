// `pellar run`: one engine run in a run mode, for a number of frames or through a scenario script.
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "host/cli/HostCommands.h"
#include "host/device/PreviewWindow.h"
#include "host/run/HostRun.h"
#include "host/run/RunRenderer.h"

namespace host {
namespace {

std::function<int()> Setup(CLI::App& sub) {
    auto options = std::make_shared<RunOptions>();
    AddRunOptions(sub, *options);
    return [options] {
        // A window without a frame count stays until it is closed, as an app on the phone would.
        if (options->render.window && options->frames < 0 && options->script.empty())
            options->frames = std::numeric_limits<int>::max();
        // Alone in a window the app has no phone around it: an apply opens the preview window.
        std::unique_ptr<PreviewWindow> preview;
        if (options->render.window && options->mode == "application") preview = std::make_unique<PreviewWindow>(*options);
        HostRun run(*options);
        const int status = run.Run();
        // The run went on past them; its end says so, where a person reads last. A run that went
        // well says what it did too, so that a quiet end is not taken for nothing having happened.
        const std::string log = (std::filesystem::path(options->dataDir) / options->logName).string();
        if (status != 2 && run.ErrorsLogged() > 0) {
            fmt::print(stderr, "pellar run: {} {} logged (see {}), the first: {}\n", run.ErrorsLogged(),
                       run.ErrorsLogged() == 1 ? "error" : "errors", log, run.FirstError());
        } else if (status != 2) {
            const std::string shots = options->render.shotsDir.empty()
                                          ? std::string()
                                          : fmt::format(", {} PNG frames in {}", run.Renderer().ShotsWritten(),
                                                        options->render.shotsDir);
            fmt::print(stderr, "pellar run: {} frames in mode {}{}, no errors; log: {}\n", run.FramesStepped(),
                       options->mode, shots, log);
        }
        return status;
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"run", "Run the engine in a run mode: creates it, loads the start scene, sends RunMode, steps frames", Setup});

}  // namespace
}  // namespace host
