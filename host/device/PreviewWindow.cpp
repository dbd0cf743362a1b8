/*
 * Opens the wallpaper preview by running this same executable again as a child process whenever
 * the app's bridge reports an applyWallpaper activity call. The channel is attached for the
 * object's lifetime, and at most one child is kept, with -1 standing for none.
 */
#include "host/device/PreviewWindow.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/android/DesktopAndroidBridge.h"

extern char** environ;

namespace host {

PreviewWindow::PreviewWindow(const RunOptions& appOptions) : options(appOptions) {
    std::error_code ec;
    // With an error code passed, a failed lookup gives an empty path instead of throwing; Open
    // checks for that.
    program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    platform::DesktopAndroidBridge::AttachChannel([this](const nlohmann::json& call) {
        if (call.value("call", std::string()) == "activity" && call.value("operation", std::string()) == "applyWallpaper")
            Open();
    });
}

PreviewWindow::~PreviewWindow() {
    // Detached first, so that no call can reach a destroyed object or open a new preview after
    // Close.
    platform::DesktopAndroidBridge::AttachChannel(nullptr);
    Close();
}

std::vector<std::string> PreviewWindow::PreviewArguments(const std::string& exe, const RunOptions& o) {
    std::vector<std::string> args = {exe,        "run",    "--window",   "--mode",   "preview",   "--data",
                                     o.dataDir,  "--screen", o.screen,   "--platform", o.platform, "--sensors",
                                     o.sensors};
    // Options left empty are omitted together with their flag, so no flag is passed without its
    // value.
    if (!o.contentDir.empty()) args.insert(args.end(), {"--content", o.contentDir});
    if (!o.servicesFile.empty()) args.insert(args.end(), {"--services", o.servicesFile});
    if (!o.sensorTrace.empty()) args.insert(args.end(), {"--sensor-trace", o.sensorTrace});
    if (o.debug) args.push_back("--debug");
    return args;
}

void PreviewWindow::Open() {
    // On the phone a second apply brings the preview up again on the newly stored wallpaper.
    Close();
    if (program.empty()) {
        engine::Log::Error("The preview window cannot open: the pellar executable is not found");
        return;
    }
    std::vector<std::string> args = PreviewArguments(program, options);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself rather than setting errno.
    if (rc != 0) {
        engine::Log::Error("The preview window cannot open: " + std::string(std::strerror(rc)));
        return;
    }
    child = pid;
    engine::Log::Info("The system's preview opened in a window of its own (pid " + std::to_string(pid) + ")");
}

void PreviewWindow::Close() {
    // Also keeps -1 away from kill, where it would address every process that may be signalled.
    if (child <= 0) return;
    int status = 0;
    // Zero means the child still runs. If it has already exited, this call reaps it and no signal
    // is sent; otherwise the second wait blocks until it is gone.
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGTERM);
        ::waitpid(child, &status, 0);
    }
    child = -1;
}

}  // namespace host
