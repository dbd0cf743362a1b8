#pragma once
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace host {

// One subcommand of the `pellar` command line. setup adds the subcommand's options to sub (binding
// them to storage it owns) and returns what runs the command once the line is parsed; the value it
// returns is the process's exit status.
struct HostCommand {
    std::string name;
    std::string description;
    std::function<std::function<int()>(CLI::App& sub)> setup;
};

// The subcommands known to `pellar`. Each command registers itself from a static initialiser in its
// own file (host/<Name>Command.cpp):
//   static const bool registered = host::HostCommands::Register({"scenes", "List the build", Setup});
// Filled before main runs; read-only afterwards.
class HostCommands {
public:
    static bool Register(HostCommand command);
    // Sorted by name, so help output does not depend on the order of static initialisation.
    static std::vector<HostCommand> All();
    // Parses argv, runs the chosen subcommand and returns the exit status.
    static int Main(int argc, char** argv);
};

}  // namespace host
