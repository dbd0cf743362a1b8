// Scenario scripts run in-process on a HostRun: what each command does to the run and what the
// runner prints for failures and at the end.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/core/StorageHelper.h"
#include "app/core/WallpaperFileFormat.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "host/run/HostRun.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestRunOptions.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Each test gets a fresh content folder and data folder, and a HostRun that Started() makes.
// Script() dereferences that run, so Started() must come first. The folders are declared before
// the run, so at the end the run is destroyed before the folders it works in.
class ScenarioScript : public ::testing::Test {
protected:
    // Start comes first in build.json and is the scene the run opens with. Shadow is the one
    // object marked inactive; Deep below it carries no flag, so it can be inactive only through
    // its parent, which the check of Stage/Shadow/Deep relies on.
    ScenarioScript() : content("pellar-scn-content"), data("pellar-scn-data") {
        Write("build.json", R"({"scenes": ["scenes/Start.json", "scenes/Other.json"]})");
        Write("scenes/Start.json", R"({"objects": [{"name": "Stage", "children": [
            {"name": "Lamp"}, {"name": "Shadow", "active": false, "children": [{"name": "Deep"}]}]}]})");
        Write("scenes/Other.json", R"({"objects": []})");
    }
    // An ofstream does not create folders, so the parent (scenes for scenes/Start.json) is made
    // first. The stream is a temporary that closes at the end of its statement, so the file is
    // whole before a run reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Mode and clock are set over the shared test options, so the times a test sees do not depend
    // on the day it runs. A failed start is reported with EXPECT because ASSERT returns without a
    // value and cannot stand in a function that returns one.
    host::HostRun& Started(const std::string& mode = "none") {
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        o.mode = mode;
        o.clock = "2026-12-21T09:00:00";
        run = std::make_unique<host::HostRun>(o);
        EXPECT_TRUE(run->Start());
        return *run;
    }
    // Runs script text on the started run; returns everything the runner printed.
    std::string Script(const std::string& text, bool* passed = nullptr) {
        // Line numbers in the output count from 1 in each text, so a second call starts again at
        // t.scn:1, while the run keeps its frames, time and input from the call before.
        return testing_support::RunScenarioText(*run, text, passed);
    }

    testing_support::TempFolder content;
    testing_support::TempFolder data;
    std::unique_ptr<host::HostRun> run;
};

TEST_F(ScenarioScript, PrintsEachFailureWithItsLineAndTheSummaryLast) {
    Started();
    // Starts as the opposite of the expected answer, so a runner that leaves it untouched fails
    // the test.
    bool passed = true;
    std::string out = Script(
        "# a comment line\n"
        "\n"
        "frames 2   # trailing comment\n"
        "expect scene Start\n"
        "expect scene Other\n"
        "jump 3\n"
        "frames many\n"
        "frames\n"
        "expect active Stage/Lamp\n"
        "expect active Stage/Nowhere\n"
        "pointer sideways 1 2\n"
        "expect inactive Stage/Shadow/Deep\n",
        &passed);
    EXPECT_FALSE(passed);
    EXPECT_EQ(out,
              "t.scn:5: expected active scene \"Other\", got \"Start\"\n"
              "t.scn:6: unknown command \"jump\"\n"
              "t.scn:7: expected a number of frames (0 or more), got \"many\"\n"
              "t.scn:8: expected frames N, got 0 arguments\n"
              "t.scn:10: expected \"Stage/Nowhere\" active, got no object at that path\n"
              "t.scn:11: unknown command \"pointer sideways\" (\"pointer\" goes on with down, move, up)\n"
              "3 passed, 6 failed\n");
    // The lines after each failure still ran.
    EXPECT_EQ(run->FramesStepped(), 3);
}

TEST_F(ScenarioScript, AMistypedCommandIsAnsweredWithTheNearestOne) {
    Started();
    bool passed = true;
    const std::string out = Script("expct scene Start\nexpect scen Start\npointr down 1 2\npointer dwn 1 2\n", &passed);
    EXPECT_FALSE(passed);
    // Words are looked up one at a time. A mistyped first word is answered with that word alone
    // ("expect", not "expect scene"), and a mistyped second word is reported and suggested
    // together with the known first one. A word near to none, such as jump in the test above, gets
    // no suggestion.
    EXPECT_EQ(out,
              "t.scn:1: unknown command \"expct\" (did you mean \"expect\"?)\n"
              "t.scn:2: unknown command \"expect scen\" (did you mean \"expect scene\"?)\n"
              "t.scn:3: unknown command \"pointr\" (did you mean \"pointer\"?)\n"
              "t.scn:4: unknown command \"pointer dwn\" (did you mean \"pointer down\"?)\n"
              "0 passed, 4 failed\n");
}

TEST_F(ScenarioScript, AllPassingPrintsOnlyTheSummary) {
    Started();
    bool passed = false;
    EXPECT_EQ(Script("frames 1\nexpect active Stage\nexpect inactive Stage/Shadow\n", &passed), "2 passed, 0 failed\n");
    EXPECT_TRUE(passed);
}

TEST_F(ScenarioScript, TimeCommandsStepWholeFramesOfTheCurrentFrameTime) {
    Started();
    // The run has already stepped a frame by now, so the counts below are taken relative to this
    // one.
    long start = run->FramesStepped();
    EXPECT_EQ(Script("frames 10\n"), "0 passed, 0 failed\n");
    EXPECT_EQ(run->FramesStepped() - start, 10);
    // At the starting 60 frames a second, half a second is 30 frames: 10 + 30 = 40.
    Script("wait 0.5\n");
    EXPECT_EQ(run->FramesStepped() - start, 40);
    // After the change a second takes 30 frames, which makes 70. The frame time stays changed for
    // later scripts on this run.
    Script("fps 30\nwait 1\n");
    EXPECT_EQ(run->FramesStepped() - start, 70);
    EXPECT_FLOAT_EQ(run->FrameTime(), 1.0f / 30.0f);
    // The sum is 10 frames and 30 frames at 1/60 s, one second at 1/30 s, and the start-up frame
    // of 1/60 s, about 1.683 s. The tolerance takes up the rounding of the added frame times.
    EXPECT_NEAR(engine::Time::UnscaledTime(), 10 / 60.0 + 30 / 60.0 + 1.0 + 1 / 60.0, 1e-4);
    // Stage is active already, yet the last line fails, because the limit of until is checked even
    // when its condition holds.
    EXPECT_EQ(Script("fps 0\nwait -1\nframes -3\nuntil active Stage 90000\n"),
              "t.scn:1: expected frames per second from 0.1 to 1000, got 0\n"
              "t.scn:2: expected seconds from 0 to 86400, got -1\n"
              "t.scn:3: expected a number of frames from 0 to 10000000, got -3\n"
              "t.scn:4: expected seconds from 0 to 86400, got 90000\n"
              "0 passed, 4 failed\n");
    EXPECT_EQ(run->FramesStepped() - start, 70);
}

TEST_F(ScenarioScript, InputCommandsReachTheFramesThatFollow) {
    Started();
    // A key command is a press that lasts one frame: down in the frame that follows, neither down
    // nor held in the next.
    Script("key Escape\nframes 1\n");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Script("frames 1\n");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // One pointer shows up both as mouse button 0 and as touch 0, so code that reads either kind
    // of input can be driven by the same command.
    Script("pointer down 100 200\nframes 1\n");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(100, 200));
    Script("pointer move 150 260\nframes 1\n");
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), engine::Vector2(150, 260));
    // The button reads as released in this frame; the touch count is checked one frame later, when
    // the touch must be gone.
    Script("pointer up\nframes 1\n");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Script("frames 1\n");
    EXPECT_EQ(Input::TouchCount(), 0);

    // Two frames are stepped, so this also checks that the fingers stay down after the frame in
    // which they land.
    Script("touches 10 20 30 40\nframes 2\n");
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, engine::Vector2(30, 40));
    Script("touches none\nframes 1\n");
    // Lifted fingers end on the next frame, then are gone.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Script("frames 1\n");
    EXPECT_EQ(Input::TouchCount(), 0);

    Script("gyro 0.1 -0.2 0.3\naccel 0 -1 0\nframes 1\n");
    EXPECT_EQ(Input::Frame().rotationRateUnbiased, engine::Vector3(0.1f, -0.2f, 0.3f));
    EXPECT_EQ(Input::Acceleration(), engine::Vector3(0, -1, 0));
    // Sensor values are held until a script changes them, unlike the key press above, so five more
    // frames leave the rotation as it was.
    Script("frames 5\n");
    EXPECT_EQ(Input::Frame().rotationRateUnbiased, engine::Vector3(0.1f, -0.2f, 0.3f));

    // Three numbers for touches leave an X without its Y, so the whole command is refused and not
    // cut down to one touch.
    EXPECT_EQ(Script("key Sideways\ntouches 1 2 3\ngyro 1 2\naccel a b c\n"),
              "t.scn:1: expected a key name such as Escape, Return, Space, A or F1, got \"Sideways\"\n"
              "t.scn:2: expected touches X1 Y1 [X2 Y2 ...] (up to 10 pairs) or touches none\n"
              "t.scn:3: expected gyro X Y Z, got 2 arguments\n"
              "t.scn:4: expected a number, got \"a\"\n"
              "0 passed, 4 failed\n");
}

TEST_F(ScenarioScript, ClockReadsTheGivenTimeAndGoesOnWithEngineTime) {
    Started();
    // 23:59:30 plus 45 s is 00:00:15 of the next day, which also carries the date over the end of
    // January. The 45 s are stepped frames, so the test does not wait in real time.
    Script("clock 2027-01-31T23:59:30\nwait 45\n");
    EXPECT_EQ(engine::Clock::Now().ToString(), "2027-02-01T00:00:15");
    // The text has the right shape but month 13 does not exist; it is refused instead of being
    // carried into the next year.
    EXPECT_EQ(Script("clock 2027-13-01T00:00:00\n"),
              "t.scn:1: expected a time YYYY-MM-DDTHH:MM:SS, got \"2027-13-01T00:00:00\"\n0 passed, 1 failed\n");
}

TEST_F(ScenarioScript, MessagesToObjectsAndToTheBridge) {
    // This mode sends the RunMode message that mode none would not give the test to look for. That
    // message and AndroidWallpaperChanged make the two undelivered lines counted below. Sending to
    // a missing object or operation only logs; the two failures are the commands that lack an
    // operation.
    Started("application");
    // No bridge object in this content: the run mode message after the first frame is undelivered.
    EXPECT_EQ(Script("expect log SendMessage RunMode: no object named \"AndroidWallpaperManager\"\n"
                     "send Stage Wave hello there\n"
                     "expect log \"Stage\" has no operation \"Wave\"\n"
                     "android AndroidWallpaperChanged\n"
                     "expect count log no object named \"AndroidWallpaperManager\" 2\n"
                     "send Stage\n"
                     "android\n"),
              "t.scn:6: expected send OBJECT OPERATION [TEXT]\n"
              "t.scn:7: expected android OPERATION [TEXT]\n"
              "3 passed, 2 failed\n");
}

TEST_F(ScenarioScript, LogExpectationsLookOnlyPastTheLastMark) {
    Started();
    EXPECT_EQ(Script("expect log Run: mode none\n"
                     "mark\n"
                     "expect no-log Run: mode none\n"
                     "expect log Run: mode none\n"
                     "send Nobody Poke\n"
                     "send Nobody Poke\n"
                     "expect count log no object named \"Nobody\" 2\n"
                     "expect count log no object named \"Nobody\" 1\n"
                     "mark\n"
                     "expect count log Nobody 0\n"
                     "expect no-log Nobody\n"),
              "t.scn:4: expected a log line containing \"Run: mode none\", got none\n"
              "t.scn:8: expected 1 log lines containing \"no object named \"Nobody\"\", got 2\n"
              "5 passed, 2 failed\n");
    // The failure quotes the whole log line that matched, not just the searched word, so the
    // output shows where the unwanted line came from.
    EXPECT_EQ(Script("send Nobody Poke\nexpect no-log Nobody\n"),
              "t.scn:2: expected no log line containing \"Nobody\", got \"SendMessage Poke: no object named \"Nobody\"; the "
              "message is dropped\"\n0 passed, 1 failed\n");
}

TEST_F(ScenarioScript, PreferencesCompareAsStoredTexts) {
    Started();
    engine::PlayerPrefs::SetInt("pref_counter", 3);
    engine::PlayerPrefs::SetFloat("pref_ratio", 0.5f);
    engine::PlayerPrefs::SetString("pref_name", "Room One");
    // The value is the rest of the line, so Room One needs no quotes, and 0.50 matches the float
    // set to 0.5f. A key that does not exist is reported as such and not as an empty value.
    EXPECT_EQ(Script("expect pref pref_counter 3\n"
                     "expect pref pref_ratio 0.50\n"
                     "expect pref pref_name Room One\n"
                     "expect pref pref_counter 4\n"
                     "expect pref pref_missing 1\n"
                     "expect pref pref_counter\n"),
              "t.scn:4: expected preference pref_counter = \"4\", got \"3\"\n"
              "t.scn:5: expected preference pref_missing = \"1\", got no such key\n"
              "t.scn:6: expected expect pref KEY VALUE\n"
              "3 passed, 3 failed\n");
}

TEST_F(ScenarioScript, RunLogsGoToTheDataFolder) {
    Started();
    Script("send Nobody Poke\n");
    // The file is read after Finish, so the test asks only that the lines are there once the run
    // has ended.
    run->Finish();
    const std::string text = testing_support::ReadText(data.File("pellar.log"));
    EXPECT_NE(text.find("Run: mode none"), std::string::npos) << text;
    EXPECT_NE(text.find("no object named \"Nobody\""), std::string::npos) << text;
}

TEST_F(ScenarioScript, BadRunSettingsStopTheRunBeforeItStarts) {
    struct Case {
        const char* what;
        void (*change)(host::RunOptions&);
    } cases[] = {
        {"screen", [](host::RunOptions& o) { o.screen = "wide"; }},
        {"clock", [](host::RunOptions& o) { o.clock = "noon"; }},
        {"content", [](host::RunOptions& o) { o.contentDir = "/nonexistent/content"; }},
        {"platform", [](host::RunOptions& o) { o.platform = "phone"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Options are made anew for each case, so one bad setting does not carry over into the
        // next and each failure has a single cause.
        host::RunOptions o;
        o.dataDir = data.Path();
        o.contentDir = content.Path();
        // Applied last, because the content case has to replace the valid folder set just above.
        c.change(o);
        host::HostRun bad(o);
        EXPECT_EQ(bad.Run(), 2);
        EXPECT_FALSE(bad.Started());
    }
}

TEST_F(ScenarioScript, ExpectFileComparesTheStoredNamesAndSaysWhatIsThere) {
    Started();
    app::WallpaperFilePrefs none;
    // A null name is a stored state of its own, distinct from the empty name and from a missing
    // file; the three outcomes are told apart in the messages below.
    none.name = std::nullopt;
    std::ofstream(data.File("wlive.dat"), std::ios::binary) << app::WallpaperFileFormat::Encode(none);
    bool passed = true;
    std::string out = Script(
        "expect file preview \"\"\n"
        "expect file live \"\"\n"
        "expect file preview\n",
        &passed);
    EXPECT_FALSE(passed);
    EXPECT_EQ(out,
              "t.scn:1: expected wpreview.dat holding \"\", got no file\n"
              "t.scn:2: expected wlive.dat holding \"\", got a null name\n"
              "t.scn:3: expected expect file preview NAME (\"\" for the empty name)\n"
              "0 passed, 3 failed\n");

    ASSERT_TRUE(app::StorageHelper::SaveWallpaperPreview(""));
    ASSERT_TRUE(app::StorageHelper::SaveWallpaperLive("Deep Sea"));
    out = Script(
        "expect file preview \"\"   # the empty name is a stored name\n"
        "expect file live Deep Sea\n"
        "expect file live Deep\n",
        &passed);
    EXPECT_EQ(out, "t.scn:3: expected wlive.dat holding \"Deep\", got \"Deep Sea\"\n2 passed, 1 failed\n");

    // Looking at a damaged file reports it without logging or changing anything.
    std::ofstream(data.File("wlive.dat"), std::ios::binary | std::ios::trunc) << std::string("\x00\x01", 2);
    // Moves the start of Lines() to here, so the check below sees only what the script itself
    // logs.
    run->Logs().Mark();
    out = Script("expect file live Deep Sea\n");
    // Searched for and not compared whole, since the reason after the path is left open.
    EXPECT_NE(out.find("got an unreadable file (Wallpaper file " + data.File("wlive.dat") + ": "), std::string::npos) << out;
    EXPECT_TRUE(run->Logs().Lines().empty());
    // The length is given because the first byte is zero and would end a plain C string, leaving
    // an empty text. That is also why a file that cannot be read, turned into an empty text by
    // value_or, cannot match.
    EXPECT_EQ(engine::FileUtil::Read(data.File("wlive.dat")).value_or(""), std::string("\x00\x01", 2));
}

}  // namespace
