// The pellar executable itself: its subcommands, exit statuses and what they print.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/core/WallpaperFileFormat.h"
#include "tests/support/TestEngine.h"

namespace {

struct Result {
    int status = -1;
    std::string out;  // standard output only; the log goes to standard error
};

Result Pellar(const std::string& args) {
    Result r;
    std::string command = std::string(PELLAR_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kContent = std::string(PELLAR_SOURCE_DIR) + "/tests/scenarios/content";

TEST(PellarCommand, ScenesListsTheBuildWithIndexesAndNames) {
    Result r = Pellar("scenes --content " + kContent);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0 Start scenes/Start.json\n1 Hall scenes/Hall.json\n");
    // The repository's own build starts with the start scene.
    Result own = Pellar("scenes");
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(own.out.rfind("0 Start scenes/Start.json\n", 0), 0u) << own.out;
    EXPECT_EQ(Pellar("scenes --content /nonexistent").status, 2);
}

TEST(PellarCommand, RunSendsTheRunModeAfterTheFirstFrameAndLogsToTheDataFolder) {
    struct Case {
        const char* mode;
        const char* logged;  // the undelivered run mode line, or "" for none
    } cases[] = {
        {"application", "[1] Warning: SendMessage RunMode: no object named \"AndroidWallpaperManager\""},
        {"wallpaper", "[1] Warning: SendMessage RunMode: no object named \"AndroidWallpaperManager\""},
        {"none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        testing_support::TempFolder data;
        Result r = Pellar(std::string("run --mode ") + c.mode + " --frames 5 --data " + data.Path() + " --content " + kContent);
        EXPECT_EQ(r.status, 0);
        std::string log = Slurp(data.File("pellar.log"));
        EXPECT_NE(log.find(std::string("Run: mode ") + c.mode), std::string::npos) << log;
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("RunMode"), std::string::npos) << log;
        }
    }
}

TEST(PellarCommand, BadOptionsAndMissingFilesFailWithoutARun) {
    testing_support::TempFolder data;
    // A bad command line is a run that could not start, never 1 (a failed scenario).
    EXPECT_EQ(Pellar("run --mode sideways --data " + data.Path()).status, 2);
    EXPECT_EQ(Pellar("run --content " + kContent).status, 2);  // --data is required
    EXPECT_EQ(Pellar("scenario --data " + data.Path()).status, 2);  // no script
    EXPECT_EQ(Pellar("run --help").status, 0);
    EXPECT_EQ(Pellar("run --screen 0x0 --data " + data.Path() + " --content " + kContent).status, 2);
    // A script that is not there is a run that cannot start, not a failed expectation.
    Result missing = Pellar("scenario /nonexistent.scn --data " + data.Path() + " --content " + kContent);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(Pellar("nosuchcommand").status, 2);
    const Result help = Pellar("help"), helpRender = Pellar("help render");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Subcommands:"), std::string::npos) << help.out;
    EXPECT_EQ(helpRender.status, 0);
    EXPECT_NE(helpRender.out.find("--still"), std::string::npos) << helpRender.out;
    EXPECT_EQ(Pellar("help nosuchcommand").status, 2);
    EXPECT_EQ(Pellar("check --content /nonexistent").status, 2);  // no folder to check is no fault found
}

TEST(PellarCommand, RunWithAScriptExitsOneOnAFailedExpectation) {
    testing_support::TempFolder data;
    std::ofstream(data.File("ok.scn")) << "frames 2\nexpect scene Start\n";
    std::ofstream(data.File("bad.scn")) << "expect scene Hall\n";
    std::string common = " --data " + data.File("run") + " --content " + kContent;
    Result ok = Pellar("run --script " + data.File("ok.scn") + common);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "1 passed, 0 failed\n");
    Result bad = Pellar("run --script " + data.File("bad.scn") + common);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, data.File("bad.scn") + ":1: expected active scene \"Hall\", got \"Start\"\n0 passed, 1 failed\n");
}

// Standard error too: what a person reads when a run goes wrong.
Result PellarWithErrors(const std::string& args, std::string& errors) {
    testing_support::TempFolder files;
    const std::string command = std::string(PELLAR_BINARY) + " " + args + " >" + files.File("out.txt") + " 2>" +
                                files.File("err.txt");
    const int raw = std::system(command.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(files.File("out.txt"));
    errors = Slurp(files.File("err.txt"));
    return r;
}

TEST(PellarCommand, AWallpaperRunWithNothingStoredNamesTheFileAndFails) {
    testing_support::TempFolder data;
    const std::string args = "run --mode wallpaper --frames 3 --data " + data.Path();
    std::string errors;
    Result none = PellarWithErrors(args, errors);
    EXPECT_EQ(none.status, 1) << errors;
    EXPECT_NE(errors.find(data.File("wlive.dat") + " does not exist. Apply a wallpaper first"), std::string::npos) << errors;
    EXPECT_NE(errors.find("`--mode none --scene NAME`"), std::string::npos) << errors;
    EXPECT_NE(errors.find("The run could not load 1 scene it was asked for: \"\""), std::string::npos) << errors;

    std::ofstream(data.File("wlive.dat"), std::ios::binary) << app::WallpaperFileFormat::Encode(app::WallpaperFilePrefs{"Planets"});
    Result stored = PellarWithErrors(args, errors);
    EXPECT_EQ(stored.status, 0) << errors;
    EXPECT_EQ(errors.find("does not exist"), std::string::npos) << errors;
}

// A newcomer's slips: each names what was wrong and, where a known name is near, offers it.
TEST(PellarCommand, MistypedCommandsOptionsAndNamesSayWhatWasMeant) {
    testing_support::TempFolder data, out;
    const std::string still = " --frames 1 --still " + out.File("x.png") + " --content " + kContent;
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"", "Subcommands:\n"},  // no command: the list of them
        {"rendr Hall", "pellar: \"rendr\" is not a command (did you mean \"render\"?)"},
        {"render Hall --frame 3 --still " + out.File("x.png"),
         "pellar render: unknown option \"--frame\" (did you mean \"--frames\"?)"},
        {"render Hall" + still + " extra", "pellar render: unexpected \"extra\" on the command line"},
        {"render hall" + still, "Unknown scene \"hall\": neither a scene name or path of the build list nor a scene "
                                "file (did you mean \"Hall\"?)"},
        {"render Xyz" + still, "nor a scene file; `pellar scenes` lists them"},
        {"run --mode none --scene Hal --frames 1 --data " + data.Path() + " --content " + kContent,
         "(did you mean \"Hall\"?)"},
        {"components Camra", "no component type, data asset type or shader named \"Camra\" (did you mean \"Camera\"?)"},
        {"device --data " + data.Path() + " --script " + out.File("absent.dev"),
         "pellar device: the device script " + out.File("absent.dev") + " cannot be read: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string errors;
        const Result r = PellarWithErrors(c.args, errors);
        EXPECT_EQ(r.status, 2) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    EXPECT_FALSE(std::ifstream(out.File("x.png")).good()) << "a refused render writes nothing";
}

TEST(PellarCommand, ARunThatWentWellSaysWhatItDidAtTheEnd) {
    testing_support::TempFolder data, shots;
    std::string errors;
    const Result r = PellarWithErrors("run --mode none --frames 4 --screen 54x117 --shots " + shots.Path() + " --data " +
                                          data.Path() + " --content " + kContent,
                                      errors);
    EXPECT_EQ(r.status, 0) << errors;
    EXPECT_NE(errors.find("pellar run: 4 frames in mode none, 4 PNG frames in " + shots.Path() + ", no errors; log: " +
                          data.File("pellar.log") + "\n"),
              std::string::npos)
        << errors;
}

TEST(PellarCommand, TheServicesFileIsCheckedWhereItIsRead) {
    testing_support::TempFolder data, files;
    const std::string run = "run --mode none --frames 1 --content " + kContent + " --data " + data.Path() + " --services ";
    std::string errors;
    Result missing = PellarWithErrors(run + files.File("absent.json"), errors);
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(errors.find("Service settings " + files.File("absent.json") + " does not exist"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("use their defaults"), std::string::npos) << "the run does not go on with defaults: " << errors;

    std::ofstream(files.File("typos.json")) << R"({"remote": {"latency": 1}, "sociall": {}, "ads": {"fill": false}})";
    Result typos = PellarWithErrors(run + files.File("typos.json"), errors);
    EXPECT_EQ(typos.status, 0) << errors;
    EXPECT_NE(errors.find("unknown key \"remote.latency\" is ignored (expected source, values, latencySeconds"),
              std::string::npos) << errors;
    EXPECT_NE(errors.find("unknown section \"sociall\" is ignored"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("\"ads"), std::string::npos) << "a known key is not reported: " << errors;
}

}  // namespace

// A frame count is 1 or more for run as it is for render: -1 ran 300 frames and 0 one, both with success.
TEST(PellarCommand, RunRefusesAFrameCountBelowOneAsRenderDoes) {
    testing_support::TempFolder data;
    for (const char* frames : {"-1", "0"}) {
        SCOPED_TRACE(frames);
        std::string errors;
        const Result r = PellarWithErrors(std::string("run --frames ") + frames + " --data " + data.Path() + " --content " + kContent, errors);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(errors.find(std::string("must be 1 or more, got ") + frames), std::string::npos) << errors;
    }
}
