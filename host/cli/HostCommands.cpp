#include "host/cli/HostCommands.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace host {

namespace {
std::vector<HostCommand>& Registered() {
    static std::vector<HostCommand> commands;
    return commands;
}
}  // namespace

bool HostCommands::Register(HostCommand command) {
    Registered().push_back(std::move(command));
    return true;
}

std::vector<HostCommand> HostCommands::All() {
    std::vector<HostCommand> all = Registered();
    std::sort(all.begin(), all.end(), [](const HostCommand& a, const HostCommand& b) { return a.name < b.name; });
    return all;
}

int HostCommands::Main(int argc, char** argv) {
    CLI::App app{"pellar: runs the live-wallpaper system on the desktop in place of the phone"};
    app.require_subcommand(1);
    std::vector<std::pair<CLI::App*, std::function<int()>>> runners;
    for (const HostCommand& command : All()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        runners.emplace_back(sub, command.setup(*sub));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; any bad command line is "the run could not start", one status for all,
        // so callers can tell it from a failed scenario (1).
        return app.exit(e) == 0 ? 0 : 2;
    }
    for (auto& [sub, run] : runners) {
        if (!sub->parsed() || !run) continue;
        try {
            return run();
        } catch (const std::exception& e) {
            // Nothing below should throw; if something does, say so instead of aborting.
            fmt::print(stderr, "pellar {}: stopped by an unexpected error: {}\n", sub->get_name(), e.what());
            return 70;
        }
    }
    return 0;
}

}  // namespace host
