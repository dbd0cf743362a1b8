// `pellar scenario FILE`: a run driven by a scenario script; prints failures and "N passed, M failed".
#include <memory>
#include <CLI/CLI.hpp>

#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"

namespace host {
namespace {

std::function<int()> Setup(CLI::App& sub) {
    auto options = std::make_shared<RunOptions>();
    sub.add_option("file", options->script, "Scenario script (its commands: docs/scenarios.md)")->required();
    AddRunOptions(sub, *options);
    // The script is the positional argument here; --script would only confuse.
    if (CLI::Option* o = sub.get_option_no_throw("--script")) sub.remove_option(o);
    return [options] {
        HostRun run(*options);
        return run.Run();
    };
}

[[maybe_unused]] const bool registered =
    HostCommands::Register({"scenario", "Run a scenario script and check its expectations (exit 0 when all pass)", Setup});

}  // namespace
}  // namespace host
