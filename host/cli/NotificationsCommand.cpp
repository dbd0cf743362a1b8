// `pellar notifications --data DIR [--clock YYYY-MM-DDTHH:MM:SS]`: the pending local notifications
// of a data folder, one per line: id, category, tag, due date and time, repeat interval, title.
// Reads the stored list only; nothing is delivered or changed.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "host/cli/HostCommands.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/DurationText.h"

namespace host {
namespace {

// Lists what a data folder's stored notification file holds as of one moment, without starting an
// engine. Setup binds the options and returns a closure that settles the moment, checks the
// folder, reads the file, has the list adjusted to that moment, sorts it by due time and prints
// it. Each step runs only if the one before succeeded; a failure is logged and gives status 2. An
// empty list prints nothing and still gives 0.
struct Options {
    std::string dataDir;
    std::string clock;
};

std::function<int()> Setup(CLI::App& sub) {
    // Shared because CLI11 writes into these fields while parsing, after Setup has returned; the
    // closure holds its own reference.
    auto options = std::make_shared<Options>();
    sub.add_option("--data", options->dataDir, "The persistent data folder")->required();
    sub.add_option("--clock", options->clock,
                   "The local wall clock (YYYY-MM-DDTHH:MM:SS) at which to list them; default: now");
    return [options] {
        engine::StderrLogSink err;
        engine::Log::AddSink(&err);
        int status = 0;
        std::optional<engine::DateTime> now;
        // Without --clock the engine clock is put on system time before it is read. A given clock
        // is only parsed, and text that does not parse leaves now empty, which the first check
        // below catches.
        if (options->clock.empty()) {
            engine::Clock::UseSystemTime();
            now = engine::Clock::Now();
        } else {
            now = engine::DateTime::Parse(options->clock);
        }
        std::string problem;
        std::optional<std::vector<platform::PendingNotification>> stored;
        if (!now) {
            engine::Log::Error("Bad clock \"" + options->clock + "\": expected YYYY-MM-DDTHH:MM:SS");
            status = 2;
        } else if (!engine::FileUtil::Exists(options->dataDir)) {
            engine::Log::Error("The data folder " + options->dataDir + " does not exist");
            // The read sits in the condition, so the file is opened only once the clock and folder
            // have passed, and *stored is valid in the last branch.
            status = 2;
        } else if (!(stored = platform::DesktopLocalNotifications::ReadPendingFile(options->dataDir, &problem))) {
            engine::Log::Error("Cannot list the pending notifications: " + problem);
            status = 2;
        } else {
            // As the device would see them at that moment: repeating ones moved on, due one-offs gone.
            auto pending = platform::DesktopLocalNotifications::PendingAt(*stored, *now);
            // Stable, so two notifications due at the same second keep the order PendingAt gave
            // them.
            std::stable_sort(pending.begin(), pending.end(),
                             [](const auto& a, const auto& b) { return a.FireTime < b.FireTime; });
            for (const auto& n : pending) {
                // The tag may be absent (null) or empty; both print as "-", so the columns keep
                // their places. The title goes last because it may hold spaces.
                const std::string* tag = n.Content.UserInfoText("tag");
                fmt::print("{} {} {} {} {} {}\n", n.Id, n.Content.Category.empty() ? "-" : n.Content.Category,
                           tag && !tag->empty() ? *tag : "-", n.FireTime.ToString(),
                           n.RepeatInterval ? platform::DurationText::Format(*n.RepeatInterval) : "-",
                           n.Content.Title);
            }
        }
        // The sink is a local registered by address, so it must be removed before the closure
        // returns.
        engine::Log::RemoveSink(&err);
        return status;
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"notifications", "List the pending local notifications of a data folder: id, category, tag, due, repeat, title",
     Setup});

}  // namespace
}  // namespace host
