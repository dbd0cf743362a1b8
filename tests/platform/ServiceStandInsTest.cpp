// The analytics, social SDK and cloud messaging stand-ins: timing, failure and what they record.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/notifications/DesktopCloudMessaging.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

using namespace platform;
using testing_services::ServiceStandIns;
using testing_support::TestEngine;

namespace {
// Each line must be one whole JSON value: parse throws on a broken or empty line and so fails the
// calling test. A file that cannot be opened gives an empty list, which is why callers check the
// size first.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(file, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}
}  // namespace

TEST(SocialSdkStandIn, InitCompletesAfterTheDelayOnTheMainThread) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"initDelaySeconds", 1.0}}}});
    auto& sdk = DesktopSocialSdk::Get();
    int completed = 0;
    std::thread::id ranOn;
    sdk.Init([&] {
        ++completed;
        ranOn = std::this_thread::get_id();
    });
    // Called without a callback while the first is pending. It neither restarts the delay nor
    // makes the first callback run twice.
    sdk.Init();  // joins the first
    t.Seconds(0.9);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(completed, 0);
    // The total is now 1.1 s against a delay of 1 s; at 0.9 s nothing had happened.
    t.Seconds(0.2);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Once initialised, a later callback still comes, on a later frame.
    sdk.Init([&] { ++completed; });
    // Even when the work is done, the callback is not run from inside Init, so callers can rely on
    // Init returning first.
    EXPECT_EQ(completed, 1);
    t.Frames(1);
    EXPECT_EQ(completed, 2);
}

TEST(SocialSdkStandIn, AFailingInitNeverCompletesAndCanBeChangedWhileWaiting) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"failInit", true}, {"initDelaySeconds", 0.5}}}});
    auto& sdk = DesktopSocialSdk::Get();
    bool done = false;
    sdk.Init([&] { done = true; });
    // Ten times the configured delay passes and the init is still pending: failure here means no
    // answer, not an error callback.
    t.Seconds(5);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(done);
    EXPECT_TRUE(sdk.IsInitPending());

    // The delay counts from the first Init: long past, so it completes at the next frame.
    sdk.SetFailInit(false);
    // A single frame is enough because 5 s have already passed against a delay of 0.5 s. Had the
    // delay been counted anew from SetFailInit, done would still be false.
    t.Frames(1);
    EXPECT_TRUE(done);
}

TEST(SocialSdkStandIn, ALongerDelaySetWhileWaitingReplacesTheScheduledCompletion) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"social", {{"initDelaySeconds", 0.5}}}});
    auto& sdk = DesktopSocialSdk::Get();
    sdk.Init();
    sdk.SetInitDelay(2.0);
    // Past the old 0.5 s but short of the new 2 s, so a completion left over from the first
    // schedule would show up here. The next step reaches 2.1 s.
    t.Seconds(1.0);
    EXPECT_FALSE(sdk.IsInitialized());
    t.Seconds(1.1);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST(AnalyticsStandIn, RecordsEventsAndPropertiesAsJsonLines) {
    TestEngine t;
    ServiceStandIns s;
    auto& analytics = DesktopAnalyticsClient::Get();
    // Moves off frame 0, so the record below proves that the current frame number is written.
    t.Frames(3);
    analytics.LogEvent(AnalyticsClient::EVENT_APP_OPEN);
    analytics.SetUserProperty("daily_notif_system", "firebase");
    analytics.LogEvent("screen_view", "screen_name", "screen_wallpapers");
    EXPECT_EQ(analytics.UserProperty("daily_notif_system"), "firebase");
    EXPECT_FALSE(analytics.UserProperty("other").has_value());

    // The file is read while the client is still alive, so each record must have reached the disk
    // by the time its call returned.
    auto lines = ReadLines(analytics.Events().Path());
    ASSERT_EQ(lines.size(), 3u);
    // The record is compared as a whole, so a field added to or dropped from the format fails
    // here. An event without parameters still carries an empty object, whereas a user property
    // carries a value and no parameters at all.
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 3}, {"time", "2026-12-21T09:00:00"}, {"call", "LogEvent"},
                                        {"name", "app_open"}, {"parameters", nlohmann::json::object()}}));
    EXPECT_EQ(lines[1]["call"], "SetUserProperty");
    EXPECT_EQ(lines[1]["value"], "firebase");
    EXPECT_FALSE(lines[1].contains("parameters"));
    EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"screen_name", "screen_wallpapers"}}));
    EXPECT_EQ(analytics.Events().Find("LogEvent", "screen_view").size(), 1u);
}

TEST(AnalyticsStandIn, AnUnwritableFileKeepsEventsInMemoryWithOneErrorLine) {
    // A data folder below a plain file can never be created or written.
    testing_support::TempFolder folder;
    // With a plain file in the place of the parent folder, creating the data folder fails on each
    // platform and for each user, which changed permissions would not ensure.
    std::ofstream(folder.File("file")) << "x";
    TestEngine t(folder.File("file") + "/data");
    ServiceStandIns s;
    auto& analytics = DesktopAnalyticsClient::Get();
    analytics.LogEvent("a");
    analytics.LogEvent("b");
    EXPECT_EQ(analytics.Events().Records().size(), 2u);
    // Two events were logged but the failure is reported once, so a full or locked disk does not
    // flood the log.
    EXPECT_EQ(t.Log().Count("cannot be written; events are kept in memory only"), 1);
}

TEST(CloudMessagingStandIn, TokenAfterStartUpAndPushedMessages) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"messaging", {{"token", "tok-1"}, {"tokenDelaySeconds", 0.5}}}});
    auto& messaging = DesktopCloudMessaging::Get();
    std::vector<std::string> tokens;
    std::vector<std::pair<std::string, std::string>> messages;
    int key = 0;
    // Both handlers are added before any time passes, so the token cannot arrive unseen.
    messaging.TokenReceived.Add(&key, 1, [&](const CloudMessaging* sender, const MessagingToken& token) {
        EXPECT_EQ(sender, &messaging);
        tokens.push_back(token.Token);
    });
    messaging.MessageReceived.Add(&key, 2, [&](const CloudMessaging*, const MessagingMessage& m) {
        messages.emplace_back(m.From, m.Text);
    });
    t.Seconds(0.4);
    EXPECT_TRUE(tokens.empty());
    // Until the token is issued, asking for it gives an empty text, not an error.
    EXPECT_EQ(messaging.Token(), "");
    // 0.7 s in total, past the delay of 0.5 s. The two further seconds below show that no second
    // token follows.
    t.Seconds(0.3);
    EXPECT_EQ(tokens, std::vector<std::string>{"tok-1"});
    t.Seconds(2);
    EXPECT_EQ(tokens.size(), 1u);  // issued once

    messaging.Push("/topics/daily", "New wallpapers");
    // No frame is stepped after Push, so the handler has to run before Push returns.
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{{"/topics/daily", "New wallpapers"}}));
}
