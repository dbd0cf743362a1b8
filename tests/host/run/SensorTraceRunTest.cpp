// --sensor-trace on a run parsed from its command line: the trace's values reach the engine's
// gyroscope and accelerometer at each frame's time, a bad file stops the run, and --sensors still
// decides what the device reports.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "app/core/StorageHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "host/cli/HostCommands.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioRunner.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::Vector3;

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), Vector3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

class SensorTraceRun : public ::testing::Test {
protected:
    SensorTraceRun() : content("pellar-trace-content"), data("pellar-trace-data") {
        Write(content, "build.json", R"({"scenes": ["scenes/Start.json"]})");
        Write(content, "scenes/Start.json", R"({"objects": [{"name": "Stage"}]})");
        // Gyro x rises 1 rad/s per second, acceleration y falls from -1 g to -2 g over one second.
        Write(content, "ramp.csv",
              "# a ramp for the tests\n"
              "t,gx,gy,gz,ax,ay,az\n"
              "0,0,0,0,0,-1,0\n"
              "1,1,-2,0.5,0.25,-2,0\n");
    }
    static void Write(const testing_support::TempFolder& folder, const std::string& path, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(folder.Path()) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // A run built from these command-line words, as `pellar run` would build it.
    host::HostRun& Parsed(std::vector<std::string> args) {
        CLI::App app;
        host::AddRunOptions(app, options);
        args.insert(args.end(), {"--data", data.Path(), "--content", content.Path(), "--mode", "none", "--fps", "10"});
        std::vector<const char*> argv{"pellar"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        app.parse(static_cast<int>(argv.size()), argv.data());
        run = std::make_unique<host::HostRun>(options);
        return *run;
    }
    std::string Trace() const { return content.File("ramp.csv"); }

    testing_support::TempFolder content;
    testing_support::TempFolder data;
    host::RunOptions options;
    std::unique_ptr<host::HostRun> run;
};

TEST_F(SensorTraceRun, EachFrameReadsTheTraceAtItsOwnTime) {
    host::HostRun& r = Parsed({"--sensor-trace", Trace()});
    ASSERT_TRUE(r.Start());  // steps frame 1, at t = 0.1
    Input::Gyro().SetEnabled(true);
    for (int frame = 1; frame <= 13; ++frame) {
        if (frame > 1) {
            const double expectedTime = r.NextFrameTime();
            r.Step();
            EXPECT_NEAR(engine::Time::UnscaledTime(), expectedTime, 1e-9);
        }
        const float t = std::min(1.0f, 0.1f * static_cast<float>(frame));  // the last row holds after 1 s
        EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(t, -2 * t, 0.5f * t))) << "frame " << frame;
        EXPECT_TRUE(Near(Input::Acceleration(), Vector3(0.25f * t, -1 - t, 0))) << "frame " << frame;
    }
    EXPECT_TRUE(r.Logs().Contains("Sensor trace " + Trace() + ": 2 rows, 1 s"));
}

TEST_F(SensorTraceRun, TheLoadLineGivesTheTraceLengthInPlainSeconds) {
    const struct {
        const char* lastTime;
        const char* length;
    } cases[] = {{"2.5", "2.5 s"}, {"0.125", "0.125 s"}, {"600", "600 s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastTime);
        Write(content, "short.csv", std::string("t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,-1,0\n") + c.lastTime + ",0,0,0,0,-1,0\n");
        host::HostRun& r = Parsed({"--sensor-trace", content.File("short.csv")});
        ASSERT_TRUE(r.Start());
        const std::string want = "Sensor trace " + content.File("short.csv") + ": 2 rows, " + c.length;
        const auto lines = r.Logs().Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == want; }))
            << "no line " << want;
    }
}

TEST_F(SensorTraceRun, AChangedFrameRateSamplesAtTheNewFrameTimes) {
    host::HostRun& r = Parsed({"--sensor-trace", Trace()});
    ASSERT_TRUE(r.Start());  // t = 0.1
    Input::Gyro().SetEnabled(true);
    r.SetFps(4.0f);
    r.Step();  // t = 0.35
    EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(0.35f, -0.7f, 0.175f)));
}

TEST_F(SensorTraceRun, TheTraceWinsOverScenarioValuesEveryFrame) {
    host::HostRun& r = Parsed({"--sensor-trace", Trace()});
    ASSERT_TRUE(r.Start());
    Input::Gyro().SetEnabled(true);
    std::ostringstream out;
    host::ScenarioRunner runner(r, "t.scn", out);
    EXPECT_TRUE(runner.RunText("gyro 9 9 9\naccel 9 9 9\nframes 1\n")) << out.str();
    EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(0.2f, -0.4f, 0.1f)));
    EXPECT_TRUE(Near(Input::Acceleration(), Vector3(0.05f, -1.2f, 0)));
}

TEST_F(SensorTraceRun, WithoutATraceTheScenarioValuesStay) {
    host::HostRun& r = Parsed({});
    ASSERT_TRUE(r.Start());
    Input::Gyro().SetEnabled(true);
    std::ostringstream out;
    host::ScenarioRunner runner(r, "t.scn", out);
    EXPECT_TRUE(runner.RunText("gyro 0.5 0 0\naccel 0 -0.5 0\nframes 3\n")) << out.str();
    EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(0.5f, 0, 0)));
    EXPECT_TRUE(Near(Input::Acceleration(), Vector3(0, -0.5f, 0)));
}

TEST_F(SensorTraceRun, SensorsNoneReportsNoSensorsAndSaysTheTraceIsUnused) {
    host::HostRun& r = Parsed({"--sensor-trace", Trace(), "--sensors", "none"});
    ASSERT_TRUE(r.Start());
    Input::Gyro().SetEnabled(true);
    r.StepFrames(3);
    EXPECT_FALSE(Input::SupportsGyroscope());
    EXPECT_FALSE(Input::SupportsAccelerometer());
    EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(0.0f)));
    EXPECT_TRUE(r.Logs().Contains("given with --sensors none"));
}

TEST_F(SensorTraceRun, SensorsAccelGivesOnlyTheAccelerometerOfTheTrace) {
    host::HostRun& r = Parsed({"--sensor-trace", Trace(), "--sensors", "accel"});
    ASSERT_TRUE(r.Start());
    Input::Gyro().SetEnabled(true);
    EXPECT_FALSE(Input::SupportsGyroscope());
    EXPECT_TRUE(Input::SupportsAccelerometer());
    EXPECT_TRUE(Near(Input::Gyro().RotationRateUnbiased(), Vector3(0.0f)));
    EXPECT_TRUE(Near(Input::Acceleration(), Vector3(0.025f, -1.1f, 0)));
}

TEST_F(SensorTraceRun, AnUnusableTraceStopsTheRunNamingTheFileAndLine) {
    Write(content, "broken.csv", "t,gx,gy,gz,ax,ay,az\n0,0,0,0,0,-1,0\n0.5,0,zero,0,0,-1,0\n");
    struct Case {
        std::string file, logged;
    };
    const Case cases[] = {
        {content.File("missing.csv"), "Bad sensor trace " + content.File("missing.csv") + ": cannot be opened: No such file or directory"},
        {content.File("broken.csv"), "Bad sensor trace " + content.File("broken.csv") + ": line 3"},
    };
    for (const Case& c : cases) {
        engine::CaptureLogSink log;  // the run's own capture ends with the run
        host::HostRun& r = Parsed({"--sensor-trace", c.file});
        EXPECT_EQ(r.Run(), 2) << c.file;
        EXPECT_TRUE(log.Contains(c.logged)) << c.file;
        EXPECT_TRUE(log.Contains("The run cannot start: sensor trace failed to set up")) << c.file;
        run.reset();
    }
}

// `pellar render` takes the trace too: under the hand trace the shipped room's view moves between an
// early and the last frame, and its last frame differs from a still run's at the same scene time (the
// room's floating things move by themselves, the same in both runs). Held still, the room stays put:
// only those things move, a small share of the picture. (The first frame is left out: the walls are
// placed before the window takes the screen's ratio, so they settle in frame 2.)
TEST_F(SensorTraceRun, RenderingAWallpaperUnderTheTraceParallaxes) {
    const long pixels = 108 * 234;
    auto render = [&](bool trace) {
        const std::string out = data.File(trace ? "traced" : "still");
        std::vector<std::string> args{"pellar", "render", "FloatingRoom", "--content", std::string(PELLAR_SOURCE_DIR) + "/content",
                                      "--data", data.File("render-data"), "--frames", "45", "--fps", "15",
                                      "--size", "108x234", "--out", out};
        if (trace) args.insert(args.end(), {"--sensor-trace", std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        EXPECT_EQ(host::HostCommands::Main(static_cast<int>(argv.size()), argv.data()), 0);
        std::pair<engine::Image, engine::Image> frames;  // an early frame and the last
        std::string error;
        EXPECT_TRUE(frames.first.LoadPng(out + "/frame_00005.png", error)) << error;
        EXPECT_TRUE(frames.second.LoadPng(out + "/frame_00044.png", error)) << error;
        return frames;
    };
    // Pixels of a off b by more than 24 levels.
    auto changed = [](const engine::Image& a, const engine::Image& b) {
        const engine::Image::Difference d = engine::Image::Compare(a, b, 24);
        EXPECT_TRUE(d.sizeMatches);
        return static_cast<long>(d.pixelsOverTolerance);
    };
    const auto traced = render(true);
    const auto still = render(false);
    ASSERT_FALSE(HasFailure());
    EXPECT_GE(changed(traced.second, traced.first), 2000);
    EXPECT_GE(changed(traced.second, still.second), 2000) << "the trace did not move the view";
    EXPECT_LE(changed(still.second, still.first), pixels * 15 / 100) << "held still, the room moved";
}

// The live-wallpaper service's engine: `pellar run --mode wallpaper` loads the stored live wallpaper,
// renders it to shots, and the trace moves its view.
TEST_F(SensorTraceRun, TheWallpaperModeRendersTheStoredLiveWallpaperUnderTheTrace) {
    const std::string wallpaperData = data.File("phone");
    engine::Application::SetPersistentDataPath(wallpaperData);
    std::filesystem::create_directories(wallpaperData);
    ASSERT_TRUE(app::StorageHelper::SaveWallpaperLive("FloatingRoom"));
    const std::string shots = data.File("shots");
    std::vector<std::string> args{"pellar", "run", "--mode", "wallpaper", "--data", wallpaperData, "--content",
                                  std::string(PELLAR_SOURCE_DIR) + "/content", "--screen", "108x234", "--fps", "15",
                                  "--frames", "31", "--shots", shots, "--shot-every", "15", "--sensor-trace",
                                  std::string(PELLAR_SOURCE_DIR) + "/content/traces/hand_tilts.csv"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ASSERT_EQ(host::HostCommands::Main(static_cast<int>(argv.size()), argv.data()), 0);

    engine::Image early, late;
    std::string error;
    ASSERT_TRUE(early.LoadPng(shots + "/frame_00015.png", error)) << error;
    ASSERT_TRUE(late.LoadPng(shots + "/frame_00030.png", error)) << error;
    // The room's walls (a warm pale grid, not the start scene's white) fill the image's corners.
    for (const engine::Image& image : {early, late}) {
        const engine::Image::Rgba corner = image.Pixel(4, 4);
        EXPECT_GT(corner.r, 100);
        EXPECT_LT(corner.r, 240);
        EXPECT_GT(corner.r - corner.b, 8) << "not the walls' warm grey";
    }
    EXPECT_GT(engine::Image::Compare(late, early, 24).pixelsOverTolerance, 500) << "the view did not move";
}

}  // namespace
