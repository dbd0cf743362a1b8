// The pellar executable itself: its subcommands, exit statuses and what they print.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/core/WallpaperFileFormat.h"
#include "tests/support/Command.h"
#include "tests/support/ReadText.h"
#include "tests/support/TestEngine.h"

namespace {

using Result = testing_support::CommandResult;
using testing_support::ReadText;
using testing_support::RunPellar;

// Runs the pellar command as a user would and checks its exit status, its output and the files it
// leaves. The tests hold it to one convention: 0 for success, 1 for a run that started but failed,
// and 2 for a command that was refused or could not start. Listings and script reports are looked
// for on standard output, and complaints and the closing summary on standard error. This content
// folder gives most tests a small fixed build, so that they do not depend on the repository's own
// scenes.
const std::string kContent = std::string(PELLAR_SOURCE_DIR) + "/tests/scenarios/content";

TEST(PellarCommand, ScenesListsTheBuildWithIndexesAndNames) {
    Result r = RunPellar("scenes --content " + kContent);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0 Start scenes/Start.json\n1 Hall scenes/Hall.json\n");
    // The repository's own build starts with the start scene.
    Result own = RunPellar("scenes");
    EXPECT_EQ(own.status, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test; scenes
    // added after the first do not break it.
    EXPECT_EQ(own.out.rfind("0 Start scenes/Start.json\n", 0), 0u) << own.out;
    EXPECT_EQ(RunPellar("scenes --content /nonexistent").status, 2);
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
        Result r = RunPellar(std::string("run --mode ") + c.mode + " --frames 5 --data " + data.Path() + " --content " + kContent);
        EXPECT_EQ(r.status, 0);
        std::string log = ReadText(data.File("pellar.log"));
        EXPECT_NE(log.find(std::string("Run: mode ") + c.mode), std::string::npos) << log;
        // An empty string stands for no message at all. The search for "RunMode" is not set off by
        // the "Run: mode none" line checked above, since the two are spelt differently.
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
    EXPECT_EQ(RunPellar("run --mode sideways --data " + data.Path()).status, 2);
    EXPECT_EQ(RunPellar("run --content " + kContent).status, 2);  // --data is required
    EXPECT_EQ(RunPellar("scenario --data " + data.Path()).status, 2);  // no script
    EXPECT_EQ(RunPellar("run --help").status, 0);
    EXPECT_EQ(RunPellar("run --screen 0x0 --data " + data.Path() + " --content " + kContent).status, 2);
    // A script that is not there is a run that cannot start, not a failed expectation.
    Result missing = RunPellar("scenario /nonexistent.scn --data " + data.Path() + " --content " + kContent);
    EXPECT_EQ(missing.status, 2);
    // Not even a "0 passed, 0 failed" tally is printed, which would look like a script that had
    // run.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(RunPellar("nosuchcommand").status, 2);
    const Result help = RunPellar("help"), helpRender = RunPellar("help render");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Subcommands:"), std::string::npos) << help.out;
    EXPECT_EQ(helpRender.status, 0);
    EXPECT_NE(helpRender.out.find("--still"), std::string::npos) << helpRender.out;
    EXPECT_EQ(RunPellar("help nosuchcommand").status, 2);
    EXPECT_EQ(RunPellar("check --content /nonexistent").status, 2);  // no folder to check is no fault found
}

TEST(PellarCommand, RunWithAScriptExitsOneOnAFailedExpectation) {
    testing_support::TempFolder data;
    std::ofstream(data.File("ok.scn")) << "frames 2\nexpect scene Start\n";
    std::ofstream(data.File("bad.scn")) << "expect scene Hall\n";
    // The run gets a subfolder as its data folder, apart from the scripts that lie beside it.
    std::string common = " --data " + data.File("run") + " --content " + kContent;
    Result ok = RunPellar("run --script " + data.File("ok.scn") + common);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "1 passed, 0 failed\n");
    // This script has no frames line: the starting scene is already active when its first line is
    // evaluated. The report names the script by the path given on the command line.
    Result bad = RunPellar("run --script " + data.File("bad.scn") + common);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, data.File("bad.scn") + ":1: expected active scene \"Hall\", got \"Start\"\n0 passed, 1 failed\n");
}

TEST(PellarCommand, AWallpaperRunWithNothingStoredNamesTheFileAndFails) {
    testing_support::TempFolder data;
    const std::string args = "run --mode wallpaper --frames 3 --data " + data.Path();
    const Result none = RunPellar(args);
    // Status 1 and not 2: the options were in order and the run began, but the scene it was asked
    // for could not be loaded.
    EXPECT_EQ(none.status, 1) << none.err;
    EXPECT_NE(none.err.find(data.File("wlive.dat") + " does not exist. Apply a wallpaper first"), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("`--mode none --scene NAME`"), std::string::npos) << none.err;
    // With nothing stored there is no scene name to show, so the message quotes an empty one.
    EXPECT_NE(none.err.find("The run could not load 1 scene it was asked for: \"\""), std::string::npos) << none.err;

    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before the next run reads it. Binary mode keeps the encoded bytes from being
    // translated on platforms that alter line ends.
    std::ofstream(data.File("wlive.dat"), std::ios::binary) << app::WallpaperFileFormat::Encode(app::WallpaperFilePrefs{"Planets"});
    const Result stored = RunPellar(args);
    EXPECT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.err.find("does not exist"), std::string::npos) << stored.err;
}

// A newcomer's slips: each names what was wrong and, where a known name is near, offers it.
TEST(PellarCommand, MistypedCommandsOptionsAndNamesSayWhatWasMeant) {
    testing_support::TempFolder data, out;
    // The tail shared by most render cases. Its options are all valid, so the one mistake in each
    // case is what gets reported.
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
        // A script that is there but cannot be read says why.
        {"run --mode none --scene Hall --frames 1 --data " + data.Path() + " --content " + kContent + " --script " +
             data.Path(),
         "The scenario script " + data.Path() + " cannot be read ("},
    };
    // All of these are refusals, hence status 2 throughout. That includes the empty command line,
    // which puts the list of subcommands on standard error, whereas `help` prints it on standard
    // output with status 0. "Xyz" has no near match, so its message points to `pellar scenes`
    // instead of offering a name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunPellar(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The render cases that give a --still path all name this one file, so a single check after
    // the loop covers them.
    EXPECT_FALSE(std::ifstream(out.File("x.png")).good()) << "a refused render writes nothing";
}

TEST(PellarCommand, ARunThatWentWellSaysWhatItDidAtTheEnd) {
    testing_support::TempFolder data, shots;
    // With --shots one PNG is written per frame, so 4 frames give the 4 PNG frames of the summary.
    // The small screen keeps those images small.
    const Result r =
        RunPellar("run --mode none --frames 4 --screen 54x117 --shots " + shots.Path() + " --data " + data.Path() + " --content " + kContent);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("pellar run: 4 frames in mode none, 4 PNG frames in " + shots.Path() + ", no errors; log: " +
                          data.File("pellar.log") + "\n"),
              std::string::npos)
        << r.err;
}

TEST(PellarCommand, TheServicesFileIsCheckedWhereItIsRead) {
    testing_support::TempFolder data, files;
    // Ends in "--services " so that each run below only has to add its file name.
    const std::string run = "run --mode none --frames 1 --content " + kContent + " --data " + data.Path() + " --services ";
    const Result missing = RunPellar(run + files.File("absent.json"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Service settings " + files.File("absent.json") + " does not exist"), std::string::npos) << missing.err;
    // A message about defaults here would mean that the run had carried on after reporting the
    // missing file.
    EXPECT_EQ(missing.err.find("use their defaults"), std::string::npos) << "the run does not go on with defaults: " << missing.err;

    // Three cases in one file: an unknown key in a known section, an unknown section, and a known
    // section with a known key that must draw no warning.
    std::ofstream(files.File("typos.json")) << R"({"remote": {"latency": 1}, "sociall": {}, "ads": {"fill": false}})";
    const Result typos = RunPellar(run + files.File("typos.json"));
    // Unknown names are warned about and skipped, so the run still succeeds; only the file that is
    // missing altogether stops it.
    EXPECT_EQ(typos.status, 0) << typos.err;
    EXPECT_NE(typos.err.find("unknown key \"remote.latency\" is ignored (expected source, values, latencySeconds"),
              std::string::npos) << typos.err;
    EXPECT_NE(typos.err.find("unknown section \"sociall\" is ignored"), std::string::npos) << typos.err;
    // The opening quote without a closing one catches a report on the section "ads" as well as one
    // on a key such as "ads.fill".
    EXPECT_EQ(typos.err.find("\"ads"), std::string::npos) << "a known key is not reported: " << typos.err;
}

}  // namespace

// A frame count is 1 or more for run as it is for render: -1 ran 300 frames and 0 one, both with success.
TEST(PellarCommand, RunRefusesAFrameCountBelowOneAsRenderDoes) {
    // This test stands outside the unnamed namespace, but kContent, Result and RunPellar remain
    // visible to it in the same source file.
    testing_support::TempFolder data;
    for (const char* frames : {"-1", "0"}) {
        SCOPED_TRACE(frames);
        const Result r = RunPellar(std::string("run --frames ") + frames + " --data " + data.Path() + " --content " + kContent);
        EXPECT_EQ(r.status, 2);
        // The message has to repeat the value as given, so neither -1 nor 0 may be replaced by
        // another count before it is checked.
        EXPECT_NE(r.err.find(std::string("must be 1 or more, got ") + frames), std::string::npos) << r.err;
    }
}
