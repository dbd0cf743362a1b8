// `pellar check [--content DIR]`: every fault of a content folder, one per line, and an exit status
// that says whether there was any.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "host/cli/ContentCheck.h"
#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"

namespace host {
namespace {

std::function<int()> Setup(CLI::App& sub) {
    auto content = std::make_shared<std::string>();
    sub.add_option("--content", *content, "Content folder (default: the repository's content/)");
    return [content] {
        const std::string dir = !content->empty() ? *content : HostRun::DefaultContentDir();
        if (dir.empty()) {
            fmt::print(stderr, "No content folder found near the executable: give --content DIR\n");
            return 2;
        }
        // A folder that is not there is a command line that cannot start (2), not content with a fault.
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            fmt::print(stderr, "pellar check: the content folder {} does not exist\n", dir);
            return 2;
        }
        const ContentCheck::Result result = ContentCheck::Run(dir);
        for (const std::string& fault : result.faults) fmt::print("{}\n", fault);
        fmt::print("{}: {} scenes and {} files checked, {} {}\n", dir, result.scenes, result.files,
                   result.faults.size(), result.faults.size() == 1 ? "fault" : "faults");
        return result.Passed() ? 0 : 1;
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"check", "Load every scene, template, material and catalog asset of the content and report every fault", Setup});

}  // namespace
}  // namespace host
