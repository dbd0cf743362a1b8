// The device host against engine processes that misbehave: a stand-in script takes the place of
// one engine (the others are the real pellar) and dies, crashes, hangs or talks nonsense.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/FileUtil.h"
#include "host/device/DeviceHost.h"
#include "host/device/EngineProcess.h"
#include "tests/support/TestEngine.h"

namespace {

class DeviceHostTest : public ::testing::Test {
protected:
    DeviceHostTest() : data("pellar-device-data"), bin("pellar-device-bin") {}

    // An executable that runs the real pellar for every engine but those named, which run their
    // shell script body instead (with the engine's arguments).
    std::string StandIn(const std::map<std::string, std::string>& bodies) {
        std::string path = bin.File("engine" + std::to_string(++standIns));
        std::ofstream script(path);
        // The arguments are joined with a space at either end, so a pattern such as \" --role app
        // \" matches the whole role name even when it is the last argument, and does not match a
        // longer word that starts with app.
        script << "#!/bin/sh\ncase \" $* \" in\n";
        for (const auto& [role, body] : bodies) script << "*\" --role " << role << " \"*)\n" << body << "\n;;\n";
        // exec puts the real engine in the shell's own process, so signals and exit status pass
        // straight between it and the host. The quoted \"$@\" keeps arguments with spaces whole.
        script << "*) exec '" << PELLAR_BINARY << "' \"$@\" ;;\nesac\n";
        // Closed before anyone runs it: the text must be flushed, and Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string StandIn(const std::string& role, const std::string& body) { return StandIn({{role, body}}); }
    // Runs the script text under the name t.dev, which is why reports begin with t.dev and a line
    // number. The timeout is the limit for each wait on an engine, and the exit status is handed
    // out only when asked for.
    std::string Device(const std::string& program, const std::string& script, double timeout = 60.0, int* status = nullptr,
                       const std::vector<std::string>& moreArgs = {}) {
        host::DeviceHost::Settings s;
        s.program = program;
        s.engineArgs = {"--data", data.Path(), "--content", std::string(PELLAR_SOURCE_DIR) + "/content"};
        s.engineArgs.insert(s.engineArgs.end(), moreArgs.begin(), moreArgs.end());
        s.dataDir = data.Path();
        s.script = "t.dev";
        s.timeoutSeconds = timeout;
        std::ostringstream out;
        host::DeviceHost device(s, out);
        int rc = device.RunText(script);
        if (status) *status = rc;
        return out.str();
    }

    testing_support::TempFolder data;
    testing_support::TempFolder bin;
    int standIns = 0;
};

// Answers "ready", then ends in the given way at its first request.
const char* const ReadyThen = "echo '{\"ready\":true}'\nread request\n";
// An app that asks to apply at once and then answers every request with nothing: where a test's
// deadline is short, the real engines' start-up must not be what runs into it.
const char* const ApplyingApp =
    "echo '{\"call\":{\"call\":\"activity\",\"operation\":\"applyWallpaper\"}}'\n"
    "echo '{\"ready\":true}'\n"
    "while read request; do echo '{\"done\":true}'; done";

TEST_F(DeviceHostTest, AnEngineThatDiesIsReportedWithItsStatusAndTheOthersGoOn) {
    struct Case {
        const char* how;
        const char* reported;
    };
    const Case cases[] = {
        {"exit 3", "t.dev:3: the preview engine ended with exit status 3\n"},
        {"kill -SEGV $$", "t.dev:3: the preview engine ended with signal 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int status = 0;
        std::string out = Device(StandIn("preview", std::string(ReadyThen) + c.how),
                                 "app android SelectWallpaper Gems\n"
                                 "expect device preview-running\n"
                                 "preview frames 1\n"
                                 "expect device preview-stopped\n"
                                 "app expect scene Start\n"
                                 "expect file preview Gems\n"
                                 "preview frames 1\n",
                                 60.0, &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find(c.reported), std::string::npos) << out;
        EXPECT_NE(out.find("t.dev:7: the preview engine is not running\n"), std::string::npos) << out;
        // Picks out the last line: the search starts before the final newline, so it finds the one
        // that ends the line above.
        EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "4 passed, 2 failed\n") << out;
    }
}

TEST_F(DeviceHostTest, AnEngineThatEndsOnItsOwnWithStatusZeroIsNoFailure) {
    int status = 1;
    std::string out = Device(StandIn("wallpaper", std::string(ReadyThen) + "exit 0"),
                             "app android SelectWallpaper Gems\n"
                             "device set\n"
                             "wallpaper frames 1\n"
                             "expect device wallpaper-stopped\n",
                             60.0, &status);
    EXPECT_EQ(out, "1 passed, 0 failed\n");
    EXPECT_EQ(status, 0);
}

TEST_F(DeviceHostTest, AnEngineThatHangsIsKilledAtTheDeadlineAndTheScriptGoesOn) {
    std::string out = Device(StandIn({{"app", ApplyingApp}, {"preview", std::string(ReadyThen) + "exec sleep 30"}}),
                             "expect device preview-running\n"
                             "preview frames 1\n"
                             "expect device preview-stopped\n"
                             "expect device app-running\n",
                             1.5);
    EXPECT_EQ(out,
              "t.dev:2: the preview engine: it did not answer within 1.5 s and was killed\n"
              "3 passed, 1 failed\n");
}

TEST_F(DeviceHostTest, AnEngineThatNeverGetsReadyIsReportedAndTheAppCanStillSelect) {
    std::string out = Device(StandIn("preview", "echo 'starting...'\necho '[1, 2]'\nexit 2"),
                             "app android SelectWallpaper Gems\n"
                             "expect device preview-stopped\n"
                             "expect file preview Gems\n");
    EXPECT_EQ(out,
              "t.dev:1: the preview engine ended before it was ready, with exit status 2\n"
              "2 passed, 1 failed\n");
}

TEST_F(DeviceHostTest, LinesThatAreNotTheProtocolAreSkippedAndCallsAreCollectedInOrder) {
    host::EngineProcess p("probe");
    std::string error;
    // The child waits for one request, then mixes noise, two calls and an output line before done.
    // Its second read holds it open until Stop, after which it exits with 0.
    ASSERT_TRUE(p.Spawn({"/bin/sh", "-c",
                         "echo '{\"ready\":true}'; read r; echo noise; echo '{\"call\":{\"operation\":\"a\"}}'; "
                         "echo '{\"output\":\"t:1: x\"}'; echo '{\"call\":{\"operation\":\"b\"}}'; "
                         "echo '{\"done\":true,\"passed\":2}'; read r; exit 0"},
                        error))
        << error;
    EXPECT_TRUE(p.Await("ready", 10).answered);
    // One reply gathers all that came before the done line: calls and output in separate lists,
    // each in the order of arrival, and the done object itself in end.
    host::EngineProcess::Reply r = p.Request({{"line", "x"}}, 10);
    ASSERT_TRUE(r.answered) << r.problem;
    EXPECT_EQ(r.end.value("passed", 0), 2);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0]["operation"], "a");
    EXPECT_EQ(r.calls[1]["operation"], "b");
    EXPECT_EQ(r.output, std::vector<std::string>{"t:1: x"});
    std::string problem;
    EXPECT_TRUE(p.Stop(10, problem)) << problem;
    EXPECT_FALSE(p.Running());
    std::string how;
    bool failed = false;
    EXPECT_FALSE(p.TakeUnexpectedEnd(how, failed)) << "the host ended it: nothing to report";
}

TEST_F(DeviceHostTest, MalformedAnswersReadAsNothing) {
    // An app whose answers carry fields of the wrong types, and calls the device does not know.
    std::string app =
        "echo '{\"call\":{\"call\":7,\"operation\":[\"applyWallpaper\"]}}'\n"
        "echo '{\"call\":\"applyWallpaper\"}'\n"
        "echo '{\"ready\":true}'\n"
        "while read request; do echo '{\"done\":true,\"passed\":\"many\",\"failed\":1.5,\"error\":3}'; done";
    std::string out = Device(StandIn("app", app), "app frames 1\nexpect device preview-stopped\n", 10.0);
    EXPECT_EQ(out, "t.dev:1: the app engine: an error it did not name\n1 passed, 1 failed\n");
}

TEST_F(DeviceHostTest, AProgramThatCannotStartIsAnErrorNotAHang) {
    host::EngineProcess p("probe");
    std::string error;
    // The missing file is noticed by Spawn itself, not later as an engine that died.
    EXPECT_FALSE(p.Spawn({bin.File("missing")}, error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
    int status = 0;
    std::string out = Device(bin.File("missing"), "expect device app-stopped\napp frames 1\n", 5.0, &status);
    EXPECT_NE(out.find("t.dev:0: the app engine cannot be started: cannot start"), std::string::npos) << out;
    EXPECT_NE(out.find("t.dev:2: the app engine cannot be started"), std::string::npos) << out;
    EXPECT_EQ(status, 1);
}

TEST_F(DeviceHostTest, AnEngineThatFailsOnTheWayOutWhenClosedIsReported) {
    struct Case {
        const char* how;
        double timeout;
        const char* reported;
    };
    const Case cases[] = {
        {"read quit\nexit 23", 10.0, "t.dev:2: the preview engine: it ended with exit status 23 when it was closed\n"},
        {"exec sleep 30", 1.0, "t.dev:2: the preview engine: it did not end within 1 s of being closed and was killed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Answers every request until it is asked to end.
        std::string answering = std::string("echo '{\"ready\":true}'\n") + c.how;
        std::string out = Device(StandIn({{"app", ApplyingApp}, {"preview", answering}}),
                                 "expect device preview-running\n"
                                 "device cancel\n"
                                 "expect device preview-stopped\n",
                                 c.timeout);
        EXPECT_EQ(out, std::string(c.reported) + "2 passed, 1 failed\n");
    }
}

// The wallpaper engine's answer to a status request carries its own "clearWallpaper": the phone
// stops that engine while the answer is being taken, and the check reads what the answer said
// instead of the engine that is gone.
TEST_F(DeviceHostTest, AnEngineStoppedByItsOwnStatusAnswerIsReadFromTheAnswer) {
    const std::string answering = "echo '{\"ready\":true}'\nwhile read request; do echo '{\"done\":true}'; done";
    // The call is printed ahead of the done line, so the host has the order to clear in hand
    // before the status answer is complete. Other requests get a plain done.
    const std::string clearing =
        "echo '{\"ready\":true}'\n"
        "while read request; do case \"$request\" in\n"
        "*status*) echo '{\"call\":{\"call\":\"static\",\"operation\":\"clearWallpaper\"}}'\n"
        "  echo '{\"done\":true,\"status\":{\"visible\":false,\"frames\":0,\"sensorReads\":0}}' ;;\n"
        "*) echo '{\"done\":true}' ;;\n"
        "esac; done";
    int status = 1;
    std::string out = Device(StandIn({{"app", ApplyingApp}, {"preview", answering}, {"wallpaper", clearing}}),
                             "device set\n"
                             "expect device wallpaper-running\n"
                             "expect device idle wallpaper\n"
                             "expect device wallpaper-stopped\n"
                             "expect device colors none\n",
                             10.0, &status);
    EXPECT_EQ(out, "4 passed, 0 failed\n");
    EXPECT_EQ(status, 0);
}

TEST_F(DeviceHostTest, TheEngineProcessAnswersEveryRequestAndSaysWhatWasWrongWithABadOne) {
    host::EngineProcess p("app");
    std::string error;
    ASSERT_TRUE(p.Spawn({PELLAR_BINARY, "device-engine", "--role", "app", "--mode", "application", "--script-name", "t.dev",
                         "--data", data.Path(), "--content", std::string(PELLAR_SOURCE_DIR) + "/content"},
                        error))
        << error;
    ASSERT_TRUE(p.Await("ready", 60).answered);
    struct Case {
        nlohmann::json request;
        const char* error;  // "" when the request is good
    };
    // All rows go to the same process, so a refused request must not end it or the later rows
    // would get no answer. The last row also shows that selecting Gems leaves Start as the active
    // scene.
    const Case cases[] = {
        {"not an object", "a request must be one JSON object"},
        {{{"line", 5}}, "bad request"},
        {{{"jump", true}}, "unknown request"},
        {{{"message", "SelectWallpaper"}, {"text", "Gems"}}, ""},
        {{{"line", "expect scene Gems"}, {"number", 4}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.dump());
        host::EngineProcess::Reply r = p.Request(c.request, 60);
        ASSERT_TRUE(r.answered) << r.problem;
        // A test for how the text starts. A reply without an error field reads as an empty string,
        // which fails the rows that expect a message.
        EXPECT_EQ(r.end.value("error", std::string()).rfind(c.error, 0), 0u) << r.end.dump();
        if (c.request.contains("message")) {
            ASSERT_EQ(r.calls.size(), 1u) << "the bridge call comes back with the answer";
            EXPECT_EQ(r.calls[0].value("operation", ""), "applyWallpaper");
        }
        if (c.request.contains("number")) {
            // A failed expectation is not a request error: it is counted in failed and described
            // in output, with the script name from the command line and the line number from the
            // request.
            EXPECT_EQ(r.end.value("failed", 0), 1);
            EXPECT_EQ(r.output, std::vector<std::string>{"t.dev:4: expected active scene \"Gems\", got \"Start\""});
        }
    }
    std::string problem;
    EXPECT_TRUE(p.Stop(60, problem)) << problem;
    // Read only after Stop, when the engine has ended and its log is complete.
    auto log = engine::FileUtil::Read(data.File("pellar-app.log"));
    ASSERT_TRUE(log) << "each engine keeps its own log in the data folder";
    EXPECT_NE(log->find("Run: mode application"), std::string::npos);
}

}  // namespace

// The three engines share the host's standard error and one --shots folder: each line says which
// engine wrote it, and each engine's frames go to a folder of its role instead of overwriting the
// others' (every engine numbers its frames from 0).
TEST_F(DeviceHostTest, EachEngineTagsItsLogLinesAndWritesItsFramesIntoItsRolesFolder) {
    testing_support::TempFolder shots("pellar-device-shots");
    std::string errFile = bin.File("stderr.txt");
    // Descriptor 2 itself is redirected because the engine processes inherit it. Flushing first
    // keeps earlier text out of the file, and the saved copy restores the stream afterwards.
    std::fflush(stderr);
    int saved = ::dup(2);
    int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 2);
    ::close(fd);
    // All three engines get the same shots folder, so the split by role has to happen beyond these
    // arguments. The script holds no expectations, hence 0 passed, 0 failed.
    std::string out = Device(PELLAR_BINARY,
                             "app frames 2\n"
                             "app android SelectWallpaper Gems\n"
                             "preview frames 2\n"
                             "device set\n"
                             "wallpaper frames 3\n",
                             60.0, nullptr, {"--shots", shots.Path(), "--screen", "54x117"});
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(out, "0 passed, 0 failed\n");

    // Frames 0 and 1 for the app's first line, whatever the first frame of a run is numbered.
    for (const char* role : {"app", "preview", "wallpaper"}) {
        size_t frames = 0;
        for (const auto& entry : std::filesystem::directory_iterator(shots.File(role)))
            if (entry.path().extension() == ".png") ++frames;
        EXPECT_GE(frames, 2u) << role;
    }
    for (const auto& entry : std::filesystem::directory_iterator(shots.Path()))
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " lies outside the roles' folders";

    std::ifstream err(errFile);
    std::map<std::string, int> tagged;
    int untagged = 0;
    for (std::string line; std::getline(err, line);) {
        // For a line such as \"app: [x\" the mark is found at 3 and the tag is app. Lines with
        // another tag or none are passed over, unless they begin with the bracket, which means the
        // role is missing.
        size_t colon = line.find(": [");
        std::string tag = colon == std::string::npos ? std::string() : line.substr(0, colon);
        if (tag == "app" || tag == "preview" || tag == "wallpaper") ++tagged[tag];
        else if (line.rfind("[", 0) == 0) ++untagged;  // an engine's line without its role
    }
    EXPECT_GT(tagged["app"], 0);
    EXPECT_GT(tagged["preview"], 0);
    EXPECT_GT(tagged["wallpaper"], 0);
    EXPECT_EQ(untagged, 0);
}
