// Looking at a scene in a window: `pellar view`, window runs that fit the display and take the mouse
// for the missing sensors, and a clear failure where there is no display.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ScriptedInput.h"
#include "engine/render/QualitySettings.h"
#include "host/run/RunConfig.h"
#include "host/run/ViewKeys.h"
#include "tests/support/Command.h"
#include "tests/support/TestEngine.h"

namespace {

const std::string CONTENT = std::string(PELLAR_SOURCE_DIR) + "/tests/host/render_content";
// No display at all, whatever the machine running the tests has.
const std::string NO_DISPLAY = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
// SDL's offscreen driver, asked for by name: a window without a display.
const std::string OFFSCREEN = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";

using Result = testing_support::CommandResult;

// Runs pellar once under an env prefix and returns its exit status and error text. The prefix
// decides which display the run sees, so no case depends on the machine's own variables.
Result Pellar(const std::string& env, const std::string& args) { return testing_support::RunPellar(args, testing_support::CommandSettings().Env(env)); }

TEST(ViewCommand, WithoutADisplayItFailsAndSuggestsRender) {
    struct Case {
        const char* what;
        std::string args;
        std::string message;
    };
    testing_support::TempFolder data;
    // Both runs must report the missing display, and message is checked on top of that. For view
    // it is the hint with a ready-made command; the plain window run repeats the common text.
    const Case cases[] = {
        {"view", "view Primitives --content " + CONTENT, "Render the scene instead, for example:\n  pellar render Primitives"},
        {"run in a window", "run --window --mode none --scene Primitives --data " + data.Path() + " --content " + CONTENT,
         "no display to open a window on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Pellar(NO_DISPLAY, c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("no display to open a window on"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ViewCommand, AMistypedSceneIsNamedBeforeTheMissingDisplay) {
    // Two things are wrong at once, the lower-case scene name and the missing display, so the
    // error shows which check comes first. Names are matched by case: primitives is unknown
    // although Primitives exists.
    const Result r = Pellar(NO_DISPLAY, "view primitives --content " + CONTENT);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Unknown scene \"primitives\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(did you mean \"Primitives\"?)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("pellar render"), std::string::npos) << "no render suggested for a scene that is not there: " << r.err;
}

TEST(ViewCommand, ShowsTheSceneInAWindowFittedToTheDisplayAtTheQualityAskedFor) {
    const Result r = Pellar(OFFSCREEN, "view Primitives --frames 3 --quality Low --screen 1000x16000 --content " + CONTENT);
    ASSERT_EQ(r.status, 0) << r.err;
    // The offscreen display is far smaller than a screen seven phones tall: the window keeps the aspect.
    const size_t fitted = r.err.find("The window is fitted to the display: 1000x16000 is shown at ");
    // Must stop the test on failure, because the offset is used as a position in the text below.
    ASSERT_NE(fitted, std::string::npos) << r.err;
    int w = 0, h = 0;
    // 60 is the length of the text searched for above, so reading starts right at the size behind
    // it. If that text changes, this number has to change too.
    ASSERT_EQ(std::sscanf(r.err.c_str() + fitted + 60, "%dx%d", &w, &h), 2) << r.err;
    EXPECT_LT(h, 16000);
    // 1000 / 16000 is 0.0625, and the margin leaves room for whole pixels: at a height of 900 the
    // exact width is 56.25, and 56 / 900 = 0.0622 passes. Without the cast the integer division
    // would give 0.
    EXPECT_NEAR(static_cast<double>(w) / h, 1000.0 / 16000.0, 0.01);
    EXPECT_NE(r.err.find("View: drag with the mouse"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quality keys 1 Low, 2 Medium, 3 High"), std::string::npos) << r.err;

    const Result unknown = Pellar(OFFSCREEN, "view Primitives --frames 3 --quality Ultra --content " + CONTENT);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Unknown quality \"Ultra\": the levels are Low, Medium, High"), std::string::npos) << unknown.err;
}

TEST(ViewCommand, TheNumberKeysPickTheQualityLevelAndEscapeOrQEndsTheView) {
    testing_support::TestEngine test;
    engine::QualitySettings::Current().SetQualityLevel(2);
    host::ViewKeys keys;
    struct Step {
        engine::KeyCode key;
        bool changed;
        int level;
        bool quits;
    };
    // The rows build on each other, since the level carries over: 2 at the start, then 0, 0, 2, 2,
    // 2, 2, 2, 1. Key n stands for level n - 1, and changed is true only where the level really
    // moved.
    const Step steps[] = {
        {engine::KeyCode::Alpha1, true, 0, false}, {engine::KeyCode::Alpha1, false, 0, false},  // already there
        {engine::KeyCode::Alpha3, true, 2, false}, {engine::KeyCode::Alpha9, false, 2, false},  // no ninth level
        {engine::KeyCode::Escape, false, 2, true}, {engine::KeyCode::Q, false, 2, true},
        {engine::KeyCode::W, false, 2, false},     {engine::KeyCode::Alpha2, true, 1, false},
    };
    for (const Step& s : steps) {
        test.InputSource().TapKey(s.key);
        test.Frames(1);
        // Both questions are asked between the frame that saw the tap and the next one, because a
        // key press counts in that single frame.
        EXPECT_EQ(keys.AfterFrame(), s.changed) << static_cast<int>(s.key);
        EXPECT_EQ(host::ViewKeys::QuitPressed(), s.quits) << static_cast<int>(s.key);
        EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), s.level) << static_cast<int>(s.key);
        test.Frames(1);  // a tapped key is up again the next frame
        EXPECT_FALSE(host::ViewKeys::QuitPressed()) << "only the frame it went down in";
    }
    // Only the last step lands on level 1, so a second line would mean Medium was announced
    // without being picked.
    EXPECT_EQ(test.Log().Count("Quality: Medium"), 1);
    EXPECT_NE(host::ViewKeys::Help().find("Escape or Q"), std::string::npos) << host::ViewKeys::Help();
}

TEST(ViewCommand, AWindowRunWithoutATraceTakesTheMouseForTheMissingSensors) {
    struct Case {
        const char* what;
        bool window;
        std::string sensors;
        std::string trace;
        host::SensorSet expected;
    };
    // Just the window with neither a sensor choice nor a trace ends up with None. A trace or an
    // explicit choice keeps the sensors, and gyro alone selects the gyroscope together with the
    // accelerometer.
    const Case cases[] = {
        {"headless", false, "", "", host::SensorSet::GyroscopeAndAccelerometer},
        {"window", true, "", "", host::SensorSet::None},
        {"window with a trace", true, "", "hand.csv", host::SensorSet::GyroscopeAndAccelerometer},
        {"window, sensors asked for", true, "gyro", "", host::SensorSet::GyroscopeAndAccelerometer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::RunOptions o;
        o.dataDir = "/tmp/unused";
        o.render.window = c.window;
        o.sensors = c.sensors;
        o.sensorTrace = c.trace;
        std::string error;
        const auto config = host::RunConfig::Parse(o, error);
        ASSERT_TRUE(config) << error;
        EXPECT_EQ(config->sensors, c.expected);
    }
}

}  // namespace
