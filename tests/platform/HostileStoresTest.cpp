// The stores of the service stand-ins against values at the edge of their types: every number they
// write must be one their reader takes back at the next start, and no sum may overflow.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/remoteconfig/DesktopRemoteConfigClient.h"
#include "platform/notifications/DurationText.h"
#include "platform/ServiceSettings.h"
#include "platform/storereview/StoreReview.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

using namespace std::chrono;
using engine::Clock;
using engine::DateTime;
using platform::DesktopLocalNotifications;
using platform::DurationText;
using testing_support::TempFolder;
using testing_support::TestEngine;

namespace {

// Replaces what the file held and closes it at the end of the statement. Missing folders are not
// created, so the folder must exist.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

platform::NotificationContent Content(const std::string& title) {
    platform::NotificationContent c;
    c.Title = title;
    c.Category = "notification.category.reminder";
    return c;
}

// The tests write or reread the notification store across restarts of one test engine. Service()
// asks for the current instance at each call, so no reference is held over a Restart(), and
// StorePath() names the file in the engine's own data folder.
class Notifications : public ::testing::Test {
protected:
    Notifications() = default;
    DesktopLocalNotifications& Service() { return DesktopLocalNotifications::Current(); }
    void Restart() { t.Restart(); }
    std::string StorePath() const { return engine::FileUtil::Join(t.DataFolder(), DesktopLocalNotifications::FILE_NAME); }

    TestEngine t;
};

TEST(DurationText, RefusesDurationsPastAHundredYearsInsteadOfOverflowing) {
    // The limit is 36500 days in either direction, so 36501 days is refused with either sign. The
    // long numbers would overflow if they were multiplied out to milliseconds before being
    // checked.
    for (const char* bad : {"999999999999:00:00", "999999999999.00:00:00", "36501.00:00:00", "999999999999", "-36501.00:00:00"})
        EXPECT_FALSE(DurationText::Parse(bad)) << bad;
    // The limit itself is accepted. It is 3153600000000 ms, too much for 32 bits, hence the
    // int64_t before the multiplication.
    EXPECT_EQ(DurationText::Parse("36500.00:00:00"), milliseconds(int64_t{36500} * 86400000));
    // The smallest int64_t has no positive counterpart, so formatting it by simply negating it
    // would overflow. Only the sign is checked here.
    EXPECT_EQ(DurationText::Format(milliseconds(INT64_MIN)).substr(0, 1), "-");
}

TEST_F(Notifications, IdsAtTheTopOfTheRangeGoOnWithTheLowestFreeOne) {
    // The next id is the largest a 32-bit int holds and is taken already, so counting on would
    // overflow. The search goes back to the bottom: 1 is pending, which gives 2 and then 3. Fire
    // times in 2099 keep both entries pending during the test.
    WriteFile(StorePath(), R"({"version": 1, "nextId": 2147483647, "pending": [
        {"id": 2147483647, "title": "top", "body": "", "category": "c", "userInfo": {}, "fireTime": "2099-01-01T00:00:00.000"},
        {"id": 1, "title": "one", "body": "", "category": "c", "userInfo": {}, "fireTime": "2099-01-01T00:00:00.000"}],
        "delivered": []})");
    // The engine was running before the file was written; the restart makes the service start from
    // the file's contents.
    Restart();
    Service().Initialize();
    EXPECT_EQ(Service().Pending().size(), 2u);
    EXPECT_EQ(Service().Schedule(Content("next"), minutes(1)), 2);
    EXPECT_EQ(Service().Schedule(Content("after"), minutes(1)), 3);
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
}

TEST_F(Notifications, AHugeDelayOrRepeatIsStoredAsATimeTheNextRunReads) {
    Service().Initialize();
    const int late = Service().Schedule(Content("late"), hours(24 * 36500), hours(24 * 36500));
    // Half the int64_t range in milliseconds is about 146 million years, far past the year 9999,
    // so the stored time is clamped to the latest one.
    const int far = Service().Schedule(Content("far"), milliseconds(INT64_MAX / 2));
    ASSERT_GT(late, 0);
    ASSERT_GT(far, 0);
    Restart();
    ASSERT_EQ(Service().Pending().size(), 2u);
    EXPECT_EQ(Service().Pending()[1].FireTime, DateTime::Latest());
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
    // Due long ago with a repeat of a hundred years: the next time is still one the store holds.
    Clock::Set(DateTime::Latest());
    // At the latest time both notifications are due. Adding the repeat of 36500 days would pass
    // the end of the range, and the restart below shows that what was written instead can still be
    // read.
    t.Frames(1);
    Restart();
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
}

TEST_F(Notifications, AUserInfoNumberTheFileCannotHoldIsLeftOutAndTheRestKept) {
    Service().Initialize();
    platform::NotificationContent c = Content("odd");
    c.UserInfo["tag"] = std::string("odd");
    // JSON has no way to write NaN or infinity, so such a number would make the stored entry lose
    // its meaning or its readability.
    c.UserInfo["ratio"] = std::numeric_limits<double>::quiet_NaN();
    c.UserInfo["far"] = std::numeric_limits<double>::infinity();
    ASSERT_GT(Service().Schedule(c, minutes(5)), 0);
    // The log line names the notification and the key, so the dropped value can be traced to its
    // caller. Scheduling still succeeds.
    EXPECT_TRUE(t.Log().Contains("\"odd\" keeps no user info \"ratio\": nan cannot be stored"));
    Restart();
    // Stops the test here if nothing was read back, since the lines below index the first entry.
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(*Service().Pending()[0].Content.UserInfoText("tag"), "odd");
    EXPECT_EQ(Service().Pending()[0].Content.UserInfo.size(), 1u);
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
}

TEST(StoreReviewState, TimesOutsideTheStoredRangeAreDamageNotOverflow) {
    // The first two hold the ends of the 64-bit range, where subtracting times can overflow. The
    // third is 2 to the power of 32, which would become 0 if it were cut down to 32 bits.
    for (const char* state : {R"({"first_use_ms": -9223372036854775808, "last_request_ms": 0, "requests": 1})",
                              R"({"first_use_ms": 0, "last_request_ms": 9223372036854775807, "requests": 1})",
                              R"({"first_use_ms": 0, "last_request_ms": 0, "requests": 4294967296})"}) {
        SCOPED_TRACE(state);
        // A new engine for each state gives each its own data folder, and the file is written
        // before StoreReview is first used in it.
        TestEngine t;
        WriteFile(engine::FileUtil::Join(t.DataFolder(), "review.json"), state);
        // Damaged state counts as no state: the user can still be asked, and the old file is set
        // aside and not overwritten.
        EXPECT_TRUE(platform::StoreReview::Instance().CanRequestReview());
        EXPECT_TRUE(t.Log().Contains("is unreadable; kept aside"));
    }
}

TEST(ServiceSettingsFile, SectionsOfTheWrongTypeAndNumbersOutOfRangeAreNamed) {
    TempFolder folder;
    TestEngine t;
    const std::string path = folder.File("services.json");
    WriteFile(path, R"({"remote": [1], "review": {"max_requests": 1e300, "min_days_between_requests": -1},
                       "social": {"initDelaySeconds": 1e300}})");
    // Loading succeeds in spite of the bad entries, because each is judged by itself and falls
    // back to its own default when it is asked for.
    ASSERT_TRUE(platform::ServiceSettings::Load(path));
    EXPECT_TRUE(t.Log().Contains("\"remote\" is not an object; its defaults apply"));
    EXPECT_EQ(platform::ServiceSettings::Get<int>("review", "max_requests", 3), 3);
    EXPECT_TRUE(t.Log().Contains("\"review.max_requests\" must be a whole number from -2147483648 to 2147483647"));
    EXPECT_EQ(platform::ServiceSettings::Number("review", "min_days_between_requests", 30, 0, 36500), 30);
    EXPECT_TRUE(t.Log().Contains("\"review.min_days_between_requests\" must be a number from 0 to 36500"));
    platform::ServiceSettings::Set({{"remote", {{"httpTimeoutSeconds", 1e300}}}});
    // Compared with a default-made Settings, so the test holds whatever the default time-out is.
    EXPECT_EQ(platform::DesktopRemoteConfigClient::Settings::FromServiceSettings().httpTimeoutSeconds,
              platform::DesktopRemoteConfigClient::Settings().httpTimeoutSeconds);
    EXPECT_TRUE(t.Log().Contains("\"remote.httpTimeoutSeconds\" must be a number from 0.001 to 3600"));
}

TEST(RemoteConfigCache, AThrottleBeyondTheLastStorableTimeIsClampedAndTheCacheReadsBack) {
    testing_services::LoopbackHttpServer server;
    TempFolder data;
    // The engine works in a folder the test owns, and the folder is declared first so that it
    // outlives the engine. The cache therefore survives the restart below.
    TestEngine t(data.Path());
    testing_services::ServiceStandIns s(nlohmann::json{{"remote", {{"source", server.Url()}, {"httpTimeoutSeconds", 2}}}});
    auto client = []() -> platform::DesktopRemoteConfigClient& { return platform::DesktopRemoteConfigClient::Get(); };
    auto fetch = [&] {
        platform::Task<> task = client().FetchAsync(hours(1));
        // The frame limit ends the loop even if the task does not, so a stuck transfer makes the
        // test fail instead of hang.
        for (int i = 0; i < 1200 && !task.IsEnded(); ++i) t.Frames(1);
        platform::ServiceWorker::WaitIdle();
        // Only a successful fetch is activated, so the throttled one leaves the earlier values in
        // force.
        if (client().Info().Status == platform::LastFetchStatus::Success) client().ActivateAsync();
    };
    server.SetReply({200, R"({"layout": "layout_native_mid"})", {}, 0});
    fetch();
    ASSERT_EQ(client().GetValue("layout").StringValue(), "layout_native_mid");
    // Two hours after the test engine's usual 09:00 start, more than the hour handed to
    // FetchAsync, and so the second fetch goes to the server.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 11, 0, 0));
    // The wait is about 31,700 years, which no storable end time can express.
    server.SetReply({429, "", {"Retry-After: 1000000000000"}, 0});
    fetch();
    EXPECT_EQ(client().Info().ThrottledEndTime, DateTime::Latest());
    EXPECT_TRUE(t.Log().Contains("ends past the last time that can be stored; it is kept until 9999-12-31T23:59:59"));

    t.Restart();
    // Nothing is fetched after the restart, so the value and the throttled status can come only
    // from the cache file.
    EXPECT_EQ(client().GetValue("layout").StringValue(), "layout_native_mid");
    EXPECT_EQ(client().Info().FailureReason, platform::FetchFailureReason::Throttled);
    EXPECT_EQ(t.Log().Count("kept aside"), 0);
}

}  // namespace
