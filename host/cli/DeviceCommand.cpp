// `pellar device --script FILE --data DIR`: the phone's Android side with its three engine
// processes, driven by a device script (docs/scenarios.md, "Device scripts").
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <system_error>
#include <CLI/CLI.hpp>

#include "host/cli/FiniteRange.h"
#include "host/cli/HostCommands.h"
#include "host/device/DeviceHost.h"
#include "host/run/HostRun.h"

namespace host {
namespace {

struct DeviceOptions {
    RunOptions run;
    double timeout = 60.0;
};

// The run options as given on this command line, to be given again to every engine: so options
// that other areas add to runs reach the engines without this command knowing them.
std::vector<std::string> EngineArgs(CLI::App& sub) {
    static const std::set<std::string> own = {"--help", "--script", "--timeout"};
    std::vector<std::string> args;
    for (const CLI::Option* o : sub.get_options()) {
        std::string name = o->get_name();
        if (o->count() == 0 || own.count(name) || name.rfind("--", 0) != 0) continue;
        if (o->get_expected_max() == 0) {
            args.push_back(name);  // a flag
            continue;
        }
        for (const std::string& value : o->results()) {
            args.push_back(name);
            args.push_back(value);
        }
    }
    return args;
}

std::string SelfPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::function<int()> Setup(CLI::App& sub) {
    auto options = std::make_shared<DeviceOptions>();
    AddRunOptions(sub, options->run);
    // Each engine gets its own run mode; frames run only as the script asks for them.
    for (const char* name : {"--mode", "--frames"})
        if (CLI::Option* o = sub.get_option_no_throw(name)) sub.remove_option(o);
    if (CLI::Option* o = sub.get_option_no_throw("--script")) o->required()->description("Device script to run (its lines: docs/scenarios.md, Device scripts)");
    sub.add_option("--timeout", options->timeout, "Longest wait in seconds for any one answer of an engine")
        ->check(FiniteRange(0.1, 3600.0))
        ->capture_default_str();
    return [options, &sub] {
        DeviceHost::Settings settings;
        settings.program = SelfPath();
        settings.engineArgs = EngineArgs(sub);
        settings.dataDir = options->run.dataDir;
        settings.contentDir = options->run.contentDir.empty() ? HostRun::DefaultContentDir() : options->run.contentDir;
        settings.script = options->run.script;
        settings.timeoutSeconds = options->timeout;
        if (settings.program.empty()) {
            std::cerr << "pellar device: cannot find the pellar executable to start the engines\n";
            return 2;
        }
        std::error_code ec;
        // A script that is not there is a run that cannot start (2), as for `pellar scenario`, not a
        // failed expectation.
        if (!std::filesystem::is_regular_file(settings.script, ec)) {
            std::cerr << "pellar device: the device script " << settings.script << " cannot be read"
                      << (std::filesystem::exists(settings.script, ec) ? ": it is not a file" : ": no such file") << "\n";
            return 2;
        }
        std::filesystem::create_directories(settings.dataDir, ec);
        if (ec) {
            std::cerr << "pellar device: cannot create the data folder " << settings.dataDir << ": " << ec.message() << "\n";
            return 2;
        }
        DeviceHost device(settings, std::cout);
        return device.Run();
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"device", "The phone's Android side: the app, the preview and the live wallpaper as engine processes, driven by a device script",
     Setup});

}  // namespace
}  // namespace host
