// `pellar remote`: the remote configuration start-up exactly as the app runs it, then what every
// key reads as, one line per key in table order: KEY<TAB>TEXT VALUE<TAB>default|remote.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/core/Globals.h"
#include "app/services/Constants.h"
#include "app/services/FirebaseModule.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "host/cli/FiniteRange.h"
#include "host/cli/HostCommands.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace host {
namespace {

// Runs the app's own remote configuration start-up on desktop services and prints the value and
// source of each key in the defaults table. The closure from Setup attaches two log sinks and
// calls RunRemote, which prepares the folder and clock, steps an engine until the module reports
// success or error, and then queries the client. FailureSink listens meanwhile, because the
// failure reasons are picked out of log lines. Status 2 means the run could not start, 1 that the
// start-up or fetch failed, 0 that values came from a successful fetch.
struct Options {
    std::string dataDir;
    std::string servicesFile;
    std::string clock;
    double timeoutSeconds = 120;
};

// The start-up's and the fetch's failure lines, so the exit can name the reason.
class FailureSink : public engine::LogSink {
public:
    // Matches on the exact wording of log lines, so rewording those messages elsewhere silently
    // loses the reason. A later match replaces an earlier one. Of a warning "Remote config: no
    // network" it keeps "no network"; Info lines with that prefix are ignored.
    void Write(const engine::LogLine& line) override {
        if (line.text.rfind("Could not resolve all Firebase dependencies", 0) == 0 ||
            line.text == "InitializeFirebase - Fail")
            reason = line.text;
        else if (line.level != engine::LogLevel::Info && line.text.rfind("Remote config: ", 0) == 0)
            fetchReason = line.text.substr(std::string_view("Remote config: ").size());
    }
    std::string reason;
    std::string fetchReason;
};

int RunRemote(const Options& o, const FailureSink& failure) {
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    // A folder that already exists sets no error. The second test catches a path that is still not
    // a folder, and then the message has no system reason to add.
    if (ec || !std::filesystem::is_directory(o.dataDir)) {
        engine::Log::Error("Cannot create the data folder " + o.dataDir + (ec ? ": " + ec.message() : ""));
        return 2;
    }
    std::optional<engine::DateTime> clock;
    // Parsed before any service is built, so a bad clock ends the run early; with no --clock the
    // optional stays empty and the engine clock is not set here.
    if (!o.clock.empty() && !(clock = engine::DateTime::Parse(o.clock))) {
        engine::Log::Error("Bad clock \"" + o.clock + "\": expected YYYY-MM-DDTHH:MM:SS");
        return 2;
    }
    int status = 0;
    {
        platform::DesktopPlatformServices services(o.dataDir);  // its settings and remote side start afresh
        if (!o.servicesFile.empty() && !platform::ServiceSettings::Load(o.servicesFile)) return 2;
        engine::Engine engine;
        engine::Application::SetPersistentDataPath(o.dataDir);
        if (clock) engine::Clock::Set(*clock);
        app::FirebaseModule module;
        module.InitializeFirebase();
        // The launcher polls the flags once a frame; so does this, at 60 frames per second.
        const float frame = 1.0f / 60.0f;
        // Counts engine time, not wall time: the default 120 seconds gives 7200 frames. The
        // option's range caps this at 216000, so the cast cannot overflow.
        long frames = static_cast<long>(o.timeoutSeconds * 60.0);
        // Either flag ends the loop; running out of frames leaves both false, which is reported
        // below as a time-out.
        for (long i = 0; i < frames && !module.IsInitialized && !module.IsInitError; ++i) engine.Step(frame);
        platform::ServiceWorker::WaitIdle();

        // Error is tested first, so it wins should both flags be set. Nothing is printed here, as
        // the closure in Setup names the reason from the sink.
        if (module.IsInitError) {
            status = 1;
        } else if (!module.IsInitialized) {
            engine::Log::Error(fmt::format("The remote configuration start-up did not finish within {} seconds",
                                           o.timeoutSeconds));
            status = 1;
        } else {
            auto& client = platform::RemoteConfigClient::Instance();
            // The table supplies only the keys and their order; the values come from the client,
            // so a default shows up as the app would read it.
            for (const auto& [key, ignored] : app::Constants::RC_DEFAULTS) {
                platform::ConfigValue value = client.GetValue(key);
                fmt::print("{}\t{}\t{}\n", key, value.StringValue(),
                           value.Source() == platform::ValueSource::Remote ? "remote" : "default");
            }
            // Flushed so the table comes out ahead of the failure line on standard error when both
            // go to the same place.
            std::fflush(stdout);
            // The keys read their defaults or an older fetch then: a start-up that did not reach the
            // service is no success.
            const platform::ConfigInfo info = client.Info();
            if (info.Status != platform::LastFetchStatus::Success) {
                const char* what = info.Status == platform::LastFetchStatus::Pending ? "did not finish" : "failed";
                // The logged reason is preferred as the more specific; the client's reason name
                // stands in when no such line was seen.
                fmt::print(stderr, "pellar remote: the fetch {}: {}\n", what,
                           failure.fetchReason.empty() ? platform::RemoteConfigClient::ReasonName(info.FailureReason)
                                                       : failure.fetchReason);
                status = 1;
            }
        }
        // Reached on success, error and time-out alike, while the services still exist: engine was
        // declared after them and so is destroyed first.
        engine.Quit();
    }
    return status;
}

std::function<int()> Setup(CLI::App& sub) {
    auto o = std::make_shared<Options>();
    sub.add_option("--data", o->dataDir, "Persistent data folder (created when missing)")->required();
    sub.add_option("--services", o->servicesFile, "JSON settings of the platform stand-ins");
    sub.add_option("--clock", o->clock, "Local wall clock at the start, YYYY-MM-DDTHH:MM:SS (default: system time)");
    sub.add_option("--timeout", o->timeoutSeconds, "Seconds of engine time to wait for the start-up")
        ->check(FiniteRange(0.1, 3600.0))
        ->capture_default_str();
    return [o] {
        engine::StderrLogSink err;
        FailureSink failure;
        engine::Log::AddSink(&err);
        engine::Log::AddSink(&failure);
        int status = RunRemote(*o, failure);
        // Skipped when a fetch reason was caught. A time-out with no matching log line adds
        // nothing here, having already logged its own error.
        if (status == 1 && !failure.reason.empty() && failure.fetchReason.empty())
            fmt::print(stderr, "pellar remote: the start-up failed: {}\n", failure.reason);
        engine::Log::RemoveSink(&failure);
        engine::Log::RemoveSink(&err);
        return status;
    };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"remote", "Run the remote configuration start-up as the app does and print what every key reads", Setup});

}  // namespace
}  // namespace host
