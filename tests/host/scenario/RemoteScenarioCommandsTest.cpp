// The remote services' scenario commands, run in-process on a HostRun: what each does to the
// stand-ins, and what the event expectations match and print.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/run/HostRun.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/notifications/DesktopCloudMessaging.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

using platform::DesktopAnalyticsClient;
using platform::DesktopSocialSdk;
using platform::EventParameters;

class RemoteScenario : public ::testing::Test {
protected:
    RemoteScenario() : content("pellar-remote-content"), data("pellar-remote-data") {
        std::ofstream(content.File("build.json")) << R"({"scenes": ["scenes/Start.json"]})";
        std::filesystem::create_directories(content.File("scenes"));
        std::ofstream(content.File("scenes/Start.json")) << R"({"objects": []})";
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        o.clock = "2026-12-21T09:00:00";
        run = std::make_unique<host::HostRun>(o);
        EXPECT_TRUE(run->Start());
    }
    // Returns what the script printed: a line "t.scn:N: ..." for each failure, then the tally. N
    // counts from 1 again in each call, but the run is the same one, so time passed and settings
    // made by an earlier script still hold in the next.
    std::string Script(const std::string& text) {
        return testing_support::RunScenarioText(*run, text);
    }

    testing_support::TempFolder content;
    testing_support::TempFolder data;
    std::unique_ptr<host::HostRun> run;
};

}  // namespace

TEST_F(RemoteScenario, EventExpectationsMatchAtLeastTheGivenParametersSinceTheMark) {
    DesktopAnalyticsClient::Get().LogEvent("wallpaper_changed", "name", "Blue Lagoon");
    EventParameters click;
    click.Set("button", std::string("apply"));
    click.Set("screen", std::string("detail"));
    DesktopSocialSdk::Get().LogAppEvent("click", std::nullopt, click);
    EventParameters time;
    // An integer on purpose: the script writes it as #4, so "time=#4" matches, while "time=4" asks
    // for the text 4 and fails.
    time.Set("time", int32_t{4});
    DesktopSocialSdk::Get().LogAppEvent("int_startup_load_time", std::nullopt, time);

    EXPECT_EQ(Script("expect event analytics wallpaper_changed \"name=Blue Lagoon\"\n"
                     "expect event analytics wallpaper_changed name=Other\n"
                     "expect event social click button=apply\n"
                     "expect event social click button=apply screen=prepare\n"
                     "expect event social int_startup_load_time time=#4\n"
                     "expect event social int_startup_load_time time=4\n"
                     "expect event social wallpaper_changed\n"
                     "expect no-event social screen_view\n"
                     "expect no-event analytics wallpaper_changed\n"
                     "mark\n"
                     "expect no-event analytics wallpaper_changed\n"
                     "expect event social click\n"),
              "t.scn:2: expected analytics event \"wallpaper_changed\" name=Other, got \"wallpaper_changed\" {name=Blue Lagoon}\n"
              "t.scn:4: expected social event \"click\" button=apply screen=prepare, got \"click\" {button=apply, screen=detail}\n"
              "t.scn:6: expected social event \"int_startup_load_time\" time=4, got \"int_startup_load_time\" {time=#4}\n"
              "t.scn:7: expected social event \"wallpaper_changed\", got no \"wallpaper_changed\" event\n"
              "t.scn:9: expected no analytics event \"wallpaper_changed\", got \"wallpaper_changed\" {name=Blue Lagoon}\n"
              "t.scn:12: expected social event \"click\", got no \"click\" event\n"
              "5 passed, 6 failed\n");
}

// A malformed line counts as a failure and the script goes on, so one script can cover them all.
// Of the eight lines only the first passes. The doubled word in "expected expect ..." is right:
// the message quotes the command's form, which itself begins with expect.
TEST_F(RemoteScenario, PropertiesAndMalformedLines) {
    DesktopAnalyticsClient::Get().SetUserProperty("daily_notif_system", "local");
    EXPECT_EQ(Script("expect property analytics daily_notif_system local\n"
                     "expect property analytics daily_notif_system firebase\n"
                     "expect property analytics other x\n"
                     "expect property social daily_notif_system local\n"
                     "expect event telemetry app_open\n"
                     "expect event social click button\n"
                     "expect event social int_startup_load_time time=#four\n"
                     "expect no-event analytics\n"),
              "t.scn:2: expected user property daily_notif_system = \"firebase\", got \"local\"\n"
              "t.scn:3: expected user property other = \"x\", got not set\n"
              "t.scn:4: expected expect property analytics NAME VALUE\n"
              "t.scn:5: expected expect event analytics|social NAME [KEY=VALUE ...]\n"
              "t.scn:6: expected a parameter KEY=VALUE or KEY=#N, got \"button\"\n"
              "t.scn:7: expected an integer after #, got \"four\"\n"
              "t.scn:8: expected expect no-event analytics|social NAME\n"
              "1 passed, 7 failed\n");
}

TEST_F(RemoteScenario, ServiceCommandsSteerTheRemoteSide) {
    // Commands that only change the remote side add nothing to the tally when they succeed, hence
    // 0 passed. The words after the key are joined into one value, "layout native mid".
    EXPECT_EQ(Script("remote set detail_layout layout native mid\n"
                     "remote fail\n"
                     "remote throttle 60\n"
                     "remote latency 2.5\n"),
              "0 passed, 0 failed\n");
    auto state = platform::RemoteConfigService::Snapshot();
    EXPECT_EQ(state.served.at("detail_layout"), "layout native mid");
    EXPECT_TRUE(state.failing);
    // ASSERT, not EXPECT, because the next check dereferences the optional.
    ASSERT_TRUE(state.throttledUntil.has_value());
    // The run's clock starts at 09:00:00 and this script lets no time pass, so a throttle of 60
    // seconds ends at exactly 09:01:00.
    EXPECT_EQ(state.throttledUntil->ToString(), "2026-12-21T09:01:00");
    EXPECT_EQ(state.latencySeconds, 2.5);

    // Only the first of the seven lines is valid, and it succeeds without being counted.
    // "Available" is refused just like the unknown "Broken", since the command takes only the
    // statuses of a failure.
    EXPECT_EQ(Script("remote ok\n"
                     "remote throttle -1\n"
                     "remote latency soon\n"
                     "remote unavailable Available\n"
                     "remote unavailable Broken\n"
                     "remote set detail_layout\n"
                     "remote fail now\n"),
              "t.scn:2: expected seconds from 0 to 86400, got -1\n"
              "t.scn:3: expected a number of seconds, got \"soon\"\n"
              "t.scn:4: expected a dependency status such as UnavailableMissing or UnavailableUpdateRequired, got \"Available\"\n"
              "t.scn:5: expected a dependency status such as UnavailableMissing or UnavailableUpdateRequired, got \"Broken\"\n"
              "t.scn:6: expected remote set KEY VALUE\n"
              "t.scn:7: expected remote fail\n"
              "0 passed, 6 failed\n");
    // A Snapshot is a copy, so it has to be taken again. It shows that "remote ok" lifted both the
    // failure and the throttle, and that the refused lines after it, such as "remote throttle -1"
    // and "remote fail now", changed neither.
    state = platform::RemoteConfigService::Snapshot();
    EXPECT_FALSE(state.failing);
    EXPECT_FALSE(state.throttledUntil.has_value());
}

TEST_F(RemoteScenario, TheStartUpRunsOnceAndUnavailableMakesItFail) {
    EXPECT_EQ(Script("remote wait\n"
                     "expect remote-state running\n"
                     "remote unavailable UnavailableUpdating\n"
                     "remote start\n"
                     "remote start\n"
                     "remote wait 5\n"
                     "expect remote-state error\n"
                     "expect log Could not resolve all Firebase dependencies: UnavailableUpdating\n"
                     "expect remote-source int_home_enabled none\n"),
              "t.scn:1: remote wait needs remote start first (or the app's start-up on the application run mode)\n"
              "t.scn:2: expected remote configuration start-up running, got not started\n"
              "t.scn:5: the remote configuration start-up runs once per run\n"
              "4 passed, 3 failed\n");
}

// A latency of 20 seconds cannot fit into a wait of 1. The failed wait leaves the start-up going,
// so the state on the next line is still running.
TEST_F(RemoteScenario, AStartUpThatCannotFinishInTimeFailsTheWait) {
    EXPECT_EQ(Script("remote latency 20\n"
                     "remote start\n"
                     "remote wait 1\n"
                     "expect remote-state running\n"),
              "t.scn:3: expected the remote configuration start-up to end within 1 seconds, got still running\n"
              "1 passed, 1 failed\n");
}

TEST_F(RemoteScenario, SocialSdkTimingAndPushedMessages) {
    auto& sdk = DesktopSocialSdk::Get();
    sdk.Init();
    // The delay is set after Init and still applies to the initialisation under way. At 1.5
    // seconds the 2 are not over; the 0.6 waited below brings the total to 2.1, and the SDK is
    // ready.
    Script("social delay 2\nwait 1.5\n");
    EXPECT_FALSE(sdk.IsInitialized());
    Script("wait 0.6\n");
    EXPECT_TRUE(sdk.IsInitialized());

    auto& messaging = platform::DesktopCloudMessaging::Get();
    std::vector<std::pair<std::string, std::string>> got;
    int key = 0;
    // The handler holds references to locals of this test, and the address of key together with 0
    // identifies it. The Remove at the end must use the same pair, and must stay, because the
    // messaging client outlives these locals.
    messaging.MessageReceived.Add(&key, 0, [&](const platform::CloudMessaging*, const platform::MessagingMessage& m) {
        got.emplace_back(m.From, m.Text);
    });
    // The second push has no text, so it is refused with a message and reaches no handler; that is
    // why got holds one entry. The push that worked is not counted as passed.
    EXPECT_EQ(Script("push /topics/daily \"New wallpapers today\"\npush /topics/daily\n"),
              "t.scn:2: expected push FROM TEXT\n0 passed, 1 failed\n");
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"/topics/daily", "New wallpapers today"}}));
    messaging.MessageReceived.Remove(&key, 0);
}

// The failure is set before Init, so it is in force from the first attempt. Even after 5 seconds
// the SDK counts as pending rather than initialised, so code that waits for it gets no end to wait
// for.
TEST_F(RemoteScenario, AFailingSocialSdkNeverInitialises) {
    auto& sdk = DesktopSocialSdk::Get();
    Script("social fail\n");
    sdk.Init();
    Script("wait 5\n");
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.IsInitPending());
}
