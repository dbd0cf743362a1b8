// `pellar device-engine`: one engine process of the device host (the app, the preview or the
// live-wallpaper service), driven over its standard input and output. Not meant to be run by hand.
//
// Requests (one JSON object a line on standard input):
//   {"line": "expect scene Ocean", "number": 12}  a scenario line, numbered as in the device script
//   {"message": "RunMode", "text": "preview"}      a message of the Android side to the bridge object
//   {"visible": false}                             the Android side hides (or shows) this engine
//   {"batterySaver": true}                         the phone's battery saver goes on (or off)
//   {"status": true}                               what the engine did: answered in "done"'s "status"
//                                                  (visible, frames, sensorReads, still, stillPath)
//   {"quit": true}                                 end the run and exit (so does the end of input)
// Answers (one JSON object a line on standard output): {"ready": true} once the engine has started
// and has been sent its run mode; {"call": {...}} for each call the app makes to the Android side, as
// it happens; {"output": "FILE:LINE: ..."} for each failure a line printed; and {"done": true,
// "passed": N, "failed": M} ending each request ("error" when the request itself was bad). The
// engine's log goes to standard error and to "pellar-ROLE.log" in the data folder.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <CLI/CLI.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"
#include "host/run/LastGoodFrame.h"
#include "host/run/WallpaperStill.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"
#include "host/scenario/ScenarioRunner.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DesktopAndroidBridge.h"

namespace host {
namespace {

struct EngineSettings {
    RunOptions run;
    std::string role;
    std::string scriptName = "device";
};

// The answer channel. Standard output itself is pointed at standard error, so a stray print
// anywhere in the engine cannot break the protocol.
class Channel {
public:
    Channel() {
        int fd = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        if (fd >= 0) file = ::fdopen(fd, "w");
        std::fflush(stdout);
        ::dup2(2, 1);
    }
    ~Channel() {
        if (file) std::fclose(file);
    }
    bool Ok() const { return file && !broken; }
    void Send(const nlohmann::json& message) {
        if (!Ok()) return;
        std::string line = engine::JsonText::Dump(message) + "\n";
        if (std::fputs(line.c_str(), file) < 0 || std::fflush(file) != 0) broken = true;
    }

private:
    std::FILE* file = nullptr;
    bool broken = false;
};

int Serve(EngineSettings settings) {
    // A host that has gone away must end this process through a failed write, not a signal.
    ::signal(SIGPIPE, SIG_IGN);
    Channel channel;
    if (!channel.Ok()) {
        std::cerr << "device-engine: no answer channel on standard output\n";
        return 2;
    }
    settings.run.logName = "pellar-" + settings.role + ".log";
    settings.run.logTag = settings.role;
    platform::DesktopAndroidBridge::AttachChannel([&channel](const nlohmann::json& call) { channel.Send({{"call", call}}); });
    HostRun run(settings.run);
    if (!run.Start()) {
        platform::DesktopAndroidBridge::AttachChannel(nullptr);
        run.Finish();
        return 2;
    }
    channel.Send({{"ready", true}, {"role", settings.role}, {"pid", ::getpid()}});

    std::ostringstream printed;
    ScenarioContext ctx(run, settings.scriptName, printed);
    std::string text;
    bool quit = false;
    while (!quit && channel.Ok() && std::getline(std::cin, text)) {
        int passedBefore = ctx.Passed(), failedBefore = ctx.Failed();
        std::string error;
        nlohmann::json status;
        try {
            nlohmann::json request = engine::JsonText::Parse(text).value_or(nlohmann::json());
            if (!request.is_object()) {
                error = "a request must be one JSON object";
            } else if (request.contains("line")) {
                ctx.SetLine(request.value("number", 0));
                ScenarioRunner::RunLine(ctx, request.at("line").get<std::string>());
            } else if (request.contains("message")) {
                run.Wake();
                platform::AndroidBridge::Instance().DeliverMessage(HostRun::BridgeObject, request.at("message").get<std::string>(),
                                                                   request.value("text", std::string()));
            } else if (request.contains("visible")) {
                run.SetVisible(request.at("visible").get<bool>());
            } else if (request.contains("batterySaver")) {
                run.SetBatterySaver(request.at("batterySaver").get<bool>());
            } else if (request.contains("status")) {
                const LastGoodFrame& kept = run.Part<LastGoodFrame>();
                status = {{"visible", run.Visible()},
                          {"frames", engine::Time::FrameCount()},
                          {"sensorReads", run.SensorReads()},
                          {"still", WallpaperStill::SourceName(kept.Still())},
                          {"stillPath", kept.StillPath()}};
            } else if (request.contains("quit")) {
                quit = true;
            } else {
                error = "unknown request " + text;
            }
        } catch (const std::exception& e) {
            error = std::string("bad request: ") + e.what();
        }
        std::istringstream lines(printed.str());
        for (std::string l; std::getline(lines, l);) channel.Send({{"output", l}});
        printed.str("");
        printed.clear();
        nlohmann::json done = {{"done", true}, {"passed", ctx.Passed() - passedBefore}, {"failed", ctx.Failed() - failedBefore}};
        if (!error.empty()) done["error"] = error;
        if (!status.is_null()) done["status"] = status;
        channel.Send(done);
        // The application quit (an activity finishing): its process ends with it.
        if (run.HasQuit()) quit = true;
    }
    platform::DesktopAndroidBridge::AttachChannel(nullptr);
    run.Finish();
    return 0;
}

std::function<int()> Setup(CLI::App& sub) {
    auto settings = std::make_shared<EngineSettings>();
    AddRunOptions(sub, settings->run);
    for (const char* name : {"--script", "--frames"})
        if (CLI::Option* o = sub.get_option_no_throw(name)) sub.remove_option(o);
    sub.add_option("--role", settings->role, "Which process of the phone this is: app, preview or wallpaper")
        ->check(CLI::IsMember({"app", "preview", "wallpaper"}))
        ->required();
    sub.add_option("--script-name", settings->scriptName, "The device script's name, for failure lines");
    return [settings] { return Serve(*settings); };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"device-engine", "One engine process of `pellar device`, driven over standard input (used by the device host)", Setup});

}  // namespace
}  // namespace host
