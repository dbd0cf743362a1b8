// The command line against values that would switch off a safety or be taken as something else.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Command.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::RunPellar;

// Feeds the command line input that parses oddly or not at all and checks that it is turned down
// with a stated reason. Each test writes what it needs into temporary folders, runs one command
// per case and looks for message fragments in its output. Option and folder errors are looked for
// on standard error, while a bad script line is reported on standard output together with the
// tally of the script.
TEST(HostileCommands, TimeOutsAndRatesRefuseNaNInfinityAndNonPositiveValuesWithTheirRange) {
    testing_support::TempFolder data, files;
    // The device case names a script that exists, so that its failure is about the time-out and
    // not about a script that cannot be read.
    std::ofstream(files.File("s.dev")) << "app frames 1\n";
    const std::string d = " --data " + data.Path();
    struct Case {
        std::string arguments;
        // Text that gives no usable number is quoted back as typed, as with "nan" and "1e400",
        // which is too large for a double. A number that is merely out of range, such as -1, comes
        // back without quotes.
        std::string message;
    } cases[] = {
        {"remote" + d + " --timeout nan", "--timeout: expected a number from 0.1 to 3600, got \"nan\""},
        {"remote" + d + " --timeout inf", "--timeout: expected a number from 0.1 to 3600, got \"inf\""},
        {"remote" + d + " --timeout 1e400", "--timeout: expected a number from 0.1 to 3600, got \"1e400\""},
        {"remote" + d + " --timeout -1", "--timeout: expected a number from 0.1 to 3600, got -1"},
        {"device --script " + files.File("s.dev") + d + " --timeout nan", "--timeout: expected a number from 0.1 to 3600"},
        {"run" + d + " --fps nan", "Bad frame rate nan: expected a number from 0.1 to 1000"},
        {"render Start --still x.png --fps 0", "Bad frame rate 0: expected a number from 0.1 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const testing_support::CommandResult r = RunPellar(c.arguments);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(HostileCommands, AFileGivenAsTheDataFolderOfNotificationsIsRefused) {
    testing_support::TempFolder files;
    std::ofstream(files.File("plain")) << "x";
    const testing_support::CommandResult r = RunPellar("notifications --data " + files.File("plain"));
    // Status 2 marks a command that could not do its work, unlike the 1 that failing script lines
    // give below.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Cannot list the pending notifications: " + files.File("plain") + " is not a folder"),
              std::string::npos)
        << r.err;
}

// A bad line fails with its reason and the rest of the script still runs.
TEST(HostileCommands, BadScriptLinesFailWithTheirReasonAndTheRestOfTheScriptRuns) {
    struct Case {
        const char* file;
        const char* command;
        const char* script;
        // Fragments of standard output. Lines that cannot be carried out count as failed, hence 3
        // failed for three bad lines; in the device script the scene expectation after the bad
        // line still passes, which gives the 1 passed.
        std::vector<std::string> report;
    } cases[] = {
        {"t.scn", "scenario ",
         "notify bogus\n"
         "expect count log \"nothing\" -1\n"
         "expect notification-count notification.category.daily -2\n",
         {"t.scn:1: unknown command \"notify bogus\" (\"notify\" goes on with ",
          "t.scn:2: expected a count of lines (0 or more), got -1",
          "t.scn:3: expected a count of notifications (0 or more), got -2", "0 passed, 3 failed"}},
        {"s.dev", "device --script ",
         "app expect log \"caf\xE9\"\n"  // not UTF-8
         "app frames 1\n"
         "app expect scene Start\n",
         {"1 passed, 1 failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempFolder data, files;
        std::ofstream(files.File(c.file)) << c.script;
        // The command strings end in a space or an option awaiting its value, so the script path
        // can follow directly.
        const testing_support::CommandResult r = RunPellar(c.command + files.File(c.file) + " --data " + data.Path());
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_EQ(r.err.find("unexpected error"), std::string::npos) << r.err;
        for (const std::string& line : c.report) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

}  // namespace
