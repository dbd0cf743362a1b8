// `pellar scenes`: the build list, one scene per line: index, name, path.
#include <memory>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/assets/BuildListSource.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"

namespace host {
namespace {

// Captures the shared string by value, so the option's storage outlives Setup and is still there
// when the command runs after parsing.
std::function<int()> Setup(CLI::App& sub) {
    auto content = std::make_shared<std::string>();
    sub.add_option("--content", *content, "Content folder (default: the repository's content/)");
    return [content] {
        engine::StderrLogSink err;
        // The sink is a local object registered by address. Both failure branches only set status
        // and fall through, so that RemoveSink is reached before err is destroyed.
        engine::Log::AddSink(&err);
        std::string dir = !content->empty() ? *content : HostRun::DefaultContentDir();
        int status = 0;
        engine::BuildListSource list;
        // The list is loaded only once a content root is set. A missing folder and a list that
        // does not load both end with status 2.
        if (dir.empty() || !engine::Content::SetRoot(dir)) {
            engine::Log::Error(dir.empty() ? std::string("No content folder found near the executable: give --content DIR")
                                           : "The content folder " + dir + " does not exist");
            status = 2;
        } else if (!list.Load()) {
            status = 2;
        } else {
            // An unusable entry still gets its line, so the printed indices match the build list's
            // own.
            for (int i = 0; i < list.BuildCount(); ++i) {
                std::string path = list.BuildPath(i);
                fmt::print("{} {} {}\n", i, path.empty() ? std::string("-") : engine::SceneManager::SceneNameFromPath(path),
                           path.empty() ? std::string("(unusable entry)") : path);
            }
        }
        engine::Log::RemoveSink(&err);
        return status;
    };
}

[[maybe_unused]] const bool registered =
    HostCommands::Register({"scenes", "List the scenes of the build: index, name and file", Setup});

}  // namespace
}  // namespace host
