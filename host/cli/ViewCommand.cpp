// `pellar view SCENE`: one scene in a window, to look at it as a person would: the mouse is the
// finger (and tilts the view where the scene falls back to touch without motion sensors), Escape is
// the end, the number keys pick the quality. Where there is no display it says so (after the
// scene was found) and points to `pellar render`.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"
#include "host/run/ViewKeys.h"

namespace host {
namespace {

struct ViewJob {
    RunOptions run;
    std::string quality;
    int frames = -1;
};

// A level by name or by number (1 the lowest, as its key); -1 when there is none.
int FindLevel(const std::string& text) {
    const std::vector<std::string> names = engine::QualitySettings::Current().Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text || std::to_string(i + 1) == text) return static_cast<int>(i);
    return -1;
}

int View(ViewJob& v) {
    if (v.frames == 0 || v.frames < -1) {
        fmt::print(stderr, "pellar view: --frames must be 1 or more, got {}\n", v.frames);
        return 2;
    }
    std::filesystem::path ownData;
    if (v.run.dataDir.empty()) {
        std::error_code ec;
        ownData = std::filesystem::temp_directory_path(ec) / fmt::format("pellar-view-{}", ::getpid());
        std::filesystem::remove_all(ownData, ec);
        v.run.dataDir = ownData.string();
    }
    v.run.render.window = true;
    int status = 0;
    {
        HostRun run(v.run);
        if (!run.Start()) {
            status = 2;
            // The scene and its files are checked first, so a typo is named as such; only a run that
            // failed for want of a display is pointed to the headless render.
            std::string why;
            if (!engine::GraphicsDevice::DisplayAvailable(why) && run.FirstError().find(why) != std::string::npos)
                fmt::print(stderr,
                           "pellar view: no window can open here. Render the scene instead, for example:\n"
                           "  pellar render {} --video {}.mp4 --frames 300\n",
                           v.run.scene, std::filesystem::path(v.run.scene).stem().string());
        } else {
            if (!v.quality.empty()) {
                const int level = FindLevel(v.quality);
                if (level < 0) {
                    engine::Log::Error("Unknown quality \"" + v.quality + "\": the levels are " +
                                       fmt::format("{}", fmt::join(engine::QualitySettings::Current().Names(), ", ")));
                    status = 2;
                } else {
                    engine::QualitySettings::Current().SetQualityLevel(level);
                }
            }
            engine::Log::Info(ViewKeys::Help());
            ViewKeys keys;
            while (status == 0 && !run.HasQuit() && (v.frames < 0 || run.FramesStepped() < v.frames)) {
                run.Step();
                keys.AfterFrame();
                if (ViewKeys::QuitPressed()) break;
            }
        }
        run.Finish();
    }
    if (!ownData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownData, ec);
    }
    return status;
}

std::function<int()> Setup(CLI::App& sub) {
    auto v = std::make_shared<ViewJob>();
    v->run.mode = "none";
    sub.add_option("scene", v->run.scene, "A scene of the build list (name or path, as `pellar scenes` prints it), or a scene file")
        ->required();
    sub.add_option("--screen", v->run.screen, "Screen size WxH the scene is made for; the window keeps its aspect")
        ->capture_default_str();
    sub.add_option("--quality", v->quality, "Quality level to start at: a name (Low, Medium, High) or its number key");
    sub.add_option("--sensors", v->run.sensors,
                   "Motion sensors present: gyro (with accelerometer), accel or none (default none: the mouse drags; gyro "
                   "with --sensor-trace)");
    sub.add_option("--mode", v->run.mode, "Run mode sent to the scene's bridge: application, wallpaper, preview or none")
        ->capture_default_str();
    sub.add_option("--data", v->run.dataDir, "Persistent data folder (default: a temporary one)");
    sub.add_option("--content", v->run.contentDir, "Content folder (default: the repository's content/)");
    sub.add_option("--frames", v->frames, "Stop after this many frames (default: when the window is closed)");
    AddSensorTraceOption(sub, v->run);
    return [v] { return View(*v); };
}

[[maybe_unused]] const bool registered = HostCommands::Register(
    {"view", "Look at a scene in a window: the mouse as touch, the number keys for quality, Escape or Q to end", Setup});

}  // namespace
}  // namespace host
