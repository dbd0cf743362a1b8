// `pellar remote` as a person runs it: the start-up, one line per key, the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/services/Constants.h"
#include "tests/support/Command.h"
#include "tests/support/TestEngine.h"

using testing_support::TempFolder;

namespace {

// Runs `pellar remote` against settings files written on the spot and checks the tab-separated
// lines of key, value and origin that it prints. Remote wraps the shared command runner and splits
// standard output into lines, so that tests can address them by position or by key. Between runs
// the data folder holds what was fetched: tests that reuse it see the cache, and tests that need a
// fresh fetch take another folder. The failure tests tell a start-up or fetch that failed, status
// 1, from settings that cannot be read as JSON, status 2.
struct Result {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Line ends are dropped, and empty output gives no lines at all, which the failed start-up test
// relies on.
Result Remote(const std::string& arguments) {
    const testing_support::CommandResult run = testing_support::RunPellar(arguments);
    Result r{run.status, {}, run.err};
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    return r;
}

// Replaces a file that already exists, which is how a test changes the service between two runs.
// The temporary stream closes at the end of the statement, so the text is on disk when the
// function returns.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(RemoteCommand, PrintsEveryKeyInTableOrderWithWhereItsValueCameFrom) {
    TempFolder data, files;
    WriteFile(files.File("service.json"), R"({"detail_layout": "layout_native_mid", "s_max_ad_clicks": 9})");
    WriteFile(files.File("services.json"),
              R"({"remote": {"source": ")" + files.File("service.json") + R"("}})");
    std::string args = "remote --data " + data.Path() + " --services " + files.File("services.json") +
                       " --clock 2026-12-21T09:00:00";
    Result r = Remote(args);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto& defaults = app::Constants::RC_DEFAULTS;
    // An ASSERT, because the loop below indexes the lines by the size of the table. Everything is
    // compared in table order, so a key that is missing, added or moved shows up.
    ASSERT_EQ(r.lines.size(), defaults.size()) << r.errors;
    for (size_t i = 0; i < defaults.size(); ++i) EXPECT_EQ(r.lines[i].substr(0, r.lines[i].find('\t')), defaults[i].first);
    EXPECT_EQ(r.lines[0], "int_startup_enabled\tfalse\tdefault");
    // The tab is part of what is matched, so a key that is only the beginning of a longer one does
    // not match it. An unknown key gives an empty string, which then fails the comparison.
    auto line = [&](const std::string& key) {
        for (const auto& l : r.lines)
            if (l.rfind(key + "\t", 0) == 0) return l;
        return std::string();
    };
    EXPECT_EQ(line("detail_layout"), "detail_layout\tlayout_native_mid\tremote");
    // The service sent the JSON number 9 and it is printed as plain text. Keys the service did not
    // send keep their table value and are marked default.
    EXPECT_EQ(line("s_max_ad_clicks"), "s_max_ad_clicks\t9\tremote");
    EXPECT_EQ(line("native_min_view_count"), "native_min_view_count\t1\tdefault");
    EXPECT_EQ(line("native_home_cta_color"), "native_home_cta_color\t#3662E9\tdefault");
    EXPECT_NE(r.errors.find("InitializeFirebaseComponents() - Done"), std::string::npos);

    // Within the hour the second run is served from the cache: the changed service is not seen.
    WriteFile(files.File("service.json"), R"({"detail_layout": "layout_banner_bottom"})");
    // Same data folder, 30 minutes after the first fetch: the old value must still be printed
    // although the service file has changed.
    Result cached = Remote("remote --data " + data.Path() + " --services " + files.File("services.json") +
                                  " --clock 2026-12-21T09:30:00");
    ASSERT_EQ(cached.status, 0) << cached.errors;
    EXPECT_NE(cached.errors.find("served from the cache"), std::string::npos);
    // 21 is the place of detail_layout in the defaults table, so a key put in before it moves this
    // number. at() throws if there are fewer lines, where [] would read past the end.
    EXPECT_EQ(cached.lines.at(21), "detail_layout\tlayout_native_mid\tremote");

    // 90 minutes after the first fetch the cached values are over an hour old, so the service is
    // read again and its new layout appears.
    Result later = Remote("remote --data " + data.Path() + " --services " + files.File("services.json") +
                                 " --clock 2026-12-21T10:30:00");
    ASSERT_EQ(later.status, 0) << later.errors;
    EXPECT_EQ(later.lines.at(21), "detail_layout\tlayout_banner_bottom\tremote");
}

TEST(RemoteCommand, FailsWithTheLoggedReason) {
    struct Case {
        const char* services;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"remote": {"dependencies": "UnavailableUpdateRequired"}})",
         "the start-up failed: Could not resolve all Firebase dependencies: UnavailableUpdateRequired"},
        {R"({"remote": {"dependencyCheckFails": true}})", "the start-up failed: InitializeFirebase - Fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.services);
        TempFolder data, files;
        WriteFile(files.File("services.json"), c.services);
        Result r = Remote("remote --data " + data.Path() + " --services " + files.File("services.json"));
        EXPECT_EQ(r.status, 1);
        // A start-up that fails prints no keys, unlike a failed fetch, after which the defaults
        // are still listed.
        EXPECT_TRUE(r.lines.empty());
        EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
    }
}

// The keys then read their defaults: a start-up that did not reach the service is no success. A
// relative source is the settings file's neighbour, wherever pellar runs.
TEST(RemoteCommand, AFailingSourceFailsWithItsReasonAndARelativeSourceIsBesideTheSettings) {
    TempFolder data, files;
    WriteFile(files.File("service.json"), R"({"detail_layout": "layout_native_mid"})");
    WriteFile(files.File("services.json"), R"({"remote": {"source": "service.json"}})");
    WriteFile(files.File("absent.json"), R"({"remote": {"source": "absent/service.json"}})");
    // Each run has its own data folder, "a" and "b". With a shared one, the values fetched here
    // could be served to the second run from the cache and hide its failing source.
    Result found = Remote("remote --data " + data.File("a") + " --services " + files.File("services.json"));
    EXPECT_EQ(found.status, 0) << found.errors;
    EXPECT_NE(std::find(found.lines.begin(), found.lines.end(), "detail_layout\tlayout_native_mid\tremote"),
              found.lines.end()) << found.errors;

    Result failed = Remote("remote --data " + data.File("b") + " --services " + files.File("absent.json"));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.lines.size(), app::Constants::RC_DEFAULTS.size()) << "what the keys read is still shown";
    // The relative source appears as a path inside the folder of the settings file, which shows
    // what it was resolved against.
    EXPECT_NE(failed.errors.find("pellar remote: the fetch failed: fetch from " + files.File("absent/service.json") +
                                 " failed: cannot read"),
              std::string::npos) << failed.errors;
}

TEST(RemoteCommand, AMalformedServicesFileStopsBeforeTheStartUp) {
    TempFolder data, files;
    // The text is 11 characters long and stops where a value should begin, so the parser reports
    // the end of input at column 12.
    WriteFile(files.File("services.json"), "{\"remote\": ");
    Result r = Remote("remote --data " + data.Path() + " --services " + files.File("services.json"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("is not valid JSON at line 1, column 12: syntax error while parsing value - unexpected end "
                            "of input"),
              std::string::npos)
        << r.errors;
    // The start-up announces itself in the log; the absence of that line shows that the settings
    // were refused before it began.
    EXPECT_EQ(r.errors.find("InitializeFirebase()"), std::string::npos);
}
