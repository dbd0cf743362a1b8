#include "host/cli/HostCommands.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/NameSuggestion.h"

namespace host {

namespace {
std::vector<HostCommand>& Registered() {
    static std::vector<HostCommand> commands;
    return commands;
}

// What was left over on a command's line: the first unknown option, with the nearest known one.
int Unexpected(const CLI::App& sub) {
    std::vector<std::string> options;
    for (const CLI::Option* o : sub.get_options())
        for (const std::string& name : o->get_lnames()) options.push_back("--" + name);
    const std::vector<std::string> extra = sub.remaining();
    for (const std::string& word : extra) {
        if (word.rfind('-', 0) != 0) continue;
        const std::string name = word.substr(0, word.find('='));
        fmt::print(stderr, "pellar {0}: unknown option \"{1}\"{2}; `pellar {0} --help` lists the options\n",
                   sub.get_name(), name, engine::NameSuggestion::Hint(name, options));
        return 2;
    }
    fmt::print(stderr, "pellar {0}: unexpected \"{1}\" on the command line; `pellar {0} --help` says what it takes\n",
               sub.get_name(), fmt::join(extra, " "));
    return 2;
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
    app.name("pellar");
    app.require_subcommand(1);
    std::vector<std::pair<CLI::App*, std::function<int()>>> runners;
    std::vector<std::string> names;
    for (const HostCommand& command : All()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        // Unknown options come back to be named with the nearest known one, not CLI11's bare list.
        sub->allow_extras();
        runners.emplace_back(sub, command.setup(*sub));
        names.push_back(command.name);
    }
    // No command at all: the list of them.
    if (argc < 2) {
        fmt::print(stderr, "{}", app.help());
        return 2;
    }
    const std::string first = argv[1];
    // `pellar help [COMMAND]`, as other command lines have it: the same as `pellar [COMMAND] --help`.
    if (first == "help") {
        const bool named = argc > 2 && std::find(names.begin(), names.end(), std::string(argv[2])) != names.end();
        if (argc > 2 && !named)
            fmt::print(stderr, "pellar help: \"{}\" is not a command{}\n", argv[2],
                       engine::NameSuggestion::Hint(argv[2], names));
        try {
            app.parse(named ? std::string(argv[2]) + " --help" : std::string("--help"), false);
        } catch (const CLI::ParseError& e) {
            app.exit(e);
        }
        return argc > 2 && !named ? 2 : 0;
    }
    // A first word that is no command: a newcomer's typo ("rendr") rather than "a subcommand is required".
    if (first.rfind('-', 0) != 0 && std::find(names.begin(), names.end(), first) == names.end()) {
        fmt::print(stderr, "pellar: \"{}\" is not a command{}; `pellar --help` lists them\n", first,
                   engine::NameSuggestion::Hint(first, names));
        return 2;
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
        if (!sub->remaining().empty()) return Unexpected(*sub);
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
