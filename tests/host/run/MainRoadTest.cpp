// The README's main job: the shipped device script walks one apply end to end across the app, the
// preview and the live-wallpaper engines (its own expectations: stored files, the counter, the
// analytics and social events in order, the scene each engine shows), and leaves an output folder
// a person can look at. Run here as `bash scripts/run` runs it, on a smaller screen at fewer frames
// a second (the script's waits are in seconds).
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/video/VideoProbe.h"
#include "tests/support/Command.h"
#include "tests/support/TestEngine.h"

namespace {

// Not one flat colour: the spread of luminance over a grid of samples.
double LuminanceSpread(const engine::Image& image) {
    double lo = 255, hi = 0;
    for (int y = 0; y < image.Height(); y += 7)
        for (int x = 0; x < image.Width(); x += 7) {
            engine::Image::Rgba p = image.Pixel(x, y);
            double l = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi - lo;
}

TEST(MainRoad, TheShippedWalkPassesAndLeavesAStepByStepRecordAVideoAndASummary) {
    testing_support::TempFolder out("pellar-main-road");
    const std::string src = PELLAR_SOURCE_DIR;
    // The engines' log is standard error, kept out of what the walk prints.
    const testing_support::CommandResult walk = testing_support::RunPellar(
        "device --script " + src + "/scripts/road/main_road.dev --data " + out.Path() + " --services " + src +
        "/scripts/road/services.json --content " + src + "/content --screen 270x585 --fps 15 --sensor-trace " + src +
        "/content/traces/hand_tilts.csv");
    const std::string& printed = walk.out;
    EXPECT_EQ(walk.status, 0) << printed << walk.err.substr(walk.err.size() > 4000 ? walk.err.size() - 4000 : 0);
    ASSERT_NE(printed.find(" passed, 0 failed\n"), std::string::npos) << printed;

    std::ifstream stepsFile(out.File("steps.jsonl"));
    std::vector<nlohmann::json> steps;
    for (std::string line; std::getline(stepsFile, line);) steps.push_back(nlohmann::json::parse(line));
    ASSERT_GE(steps.size(), 10u);
    std::set<std::string> modes;
    for (const nlohmann::json& step : steps) {
        const std::string file = step.at("file").get<std::string>();
        SCOPED_TRACE(file);
        modes.insert(step.at("mode").get<std::string>());
        EXPECT_NE(printed.find("step " + file + ": " + step.at("caption").get<std::string>() + "\n"), std::string::npos)
            << "each step is printed as it goes";
        engine::Image shot;
        std::string error;
        ASSERT_TRUE(shot.LoadPng(out.File(file), error)) << error;
        EXPECT_EQ(shot.Width(), 270);
        EXPECT_EQ(shot.Height(), 585);
        EXPECT_GT(LuminanceSpread(shot), 40.0) << "a blank or flat screenshot";
    }
    EXPECT_EQ(modes, (std::set<std::string>{"application", "preview", "wallpaper"}));

    engine::VideoProbe::Info video;
    std::string error;
    ASSERT_TRUE(engine::VideoProbe::Probe(out.File("wallpaper.mp4"), video, error)) << error;
    EXPECT_EQ(video.frameCount, 90) << "6 seconds at 15 frames a second";
    EXPECT_EQ(video.width, 270);

    const testing_support::CommandResult summaryRun =
        testing_support::RunCommand("/usr/bin/python3", src + "/scripts/make_summary.py " + out.Path());
    EXPECT_EQ(summaryRun.status, 0) << summaryRun.out << summaryRun.err;
    engine::Image summary;
    ASSERT_TRUE(summary.LoadPng(out.File("summary.png"), error)) << error;
    EXPECT_GT(summary.Width(), 5 * 270);
    EXPECT_GT(LuminanceSpread(summary), 100.0);
}

}  // namespace
