// `pellar run`: one engine run in a run mode, for a number of frames or through a scenario script.
#include <memory>

#include "host/HostCommands.h"
#include "host/HostRun.h"

namespace host {
namespace {

std::function<int()> Setup(CLI::App& sub) {
    auto options = std::make_shared<RunOptions>();
    AddRunOptions(sub, *options);
    return [options] {
        HostRun run(*options);
        return run.Run();
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"run", "Run the engine in a run mode: creates it, loads the start scene, sends RunMode, steps frames", Setup});

}  // namespace
}  // namespace host
