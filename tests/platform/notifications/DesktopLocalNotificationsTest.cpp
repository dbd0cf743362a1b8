// The desktop notification service: the pending list on a later frame, persistence in the data
// folder, coming due by the wall clock (running and across restarts), the tray, a damaged file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/DurationText.h"
#include "platform/ServiceSettings.h"
#include "tests/support/TestEngine.h"

using namespace std::chrono;
using engine::DateTime;
using platform::DesktopLocalNotifications;
using platform::LocalNotification;
using platform::NotificationContent;
using platform::PendingNotification;

namespace {

const DateTime MONDAY_0900 = DateTime::FromParts(2026, 12, 21, 9, 0, 0);

NotificationContent Content(const std::string& tag, const std::string& category = "notification.category.reminder") {
    NotificationContent c;
    c.Title = "title " + tag;
    c.Body = "body " + tag;
    c.UserInfo["tag"] = tag;
    c.Category = category;
    return c;
}

class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Listen();
    }

    DesktopLocalNotifications& Service() { return DesktopLocalNotifications::Current(); }

    void Listen() {
        Service().NotificationOpened().Add(this, 0, [this](const LocalNotification& n) { events.push_back(n); });
    }
    // A new process on the same data folder, at wall-clock time `at`.
    void Restart(const DateTime& at) {
        t.Restart();
        engine::Clock::Set(at);
        Listen();
    }
    std::vector<PendingNotification> AskPending(int frames = 1) {
        std::vector<PendingNotification> got;
        bool back = false;
        Service().GetPendingNotifications([&](const auto& list) {
            got = list;
            back = true;
        });
        EXPECT_FALSE(back) << "the list comes back on a later frame, not at once";
        t.Frames(frames);
        EXPECT_TRUE(back);
        return got;
    }

    testing_support::TestEngine t;
    std::vector<LocalNotification> events;
};

TEST_F(DesktopLocalNotificationsTest, ScheduleRefusedUntilInitialised) {
    EXPECT_FALSE(Service().IsInitialized());
    EXPECT_EQ(Service().Schedule(Content("a"), minutes(10)), 0);
    EXPECT_TRUE(t.Log().Contains("not scheduled; the service is not initialised"));
    Service().Initialize();
    EXPECT_GT(Service().Schedule(Content("a"), minutes(10)), 0);
}

TEST_F(DesktopLocalNotificationsTest, PermissionDeniedLeavesTheServiceUninitialised) {
    platform::ServiceSettings::Set({{"notifications", {{"denyPermission", true}}}});
    t.Restart();  // the service is made again on first use, with the settings and file of now
    Service().Initialize();
    EXPECT_FALSE(Service().IsInitialized());
}

TEST_F(DesktopLocalNotificationsTest, PendingListComesBackOnALaterFrameWithDistinctIds) {
    Service().Initialize();
    int a = Service().Schedule(Content("a"), minutes(10));
    int b = Service().Schedule(Content("b", "notification.category.daily"), hours(2), hours(24 * 7));
    EXPECT_NE(a, b);
    auto list = AskPending();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Id, a);
    EXPECT_EQ(list[0].FireTime, MONDAY_0900.AddSeconds(600));
    EXPECT_FALSE(list[0].RepeatInterval);
    EXPECT_EQ(list[1].Content.Category, "notification.category.daily");
    EXPECT_EQ(list[1].RepeatInterval, std::optional<milliseconds>(hours(24 * 7)));

    Service().Cancel(a);
    Service().Cancel(12345);  // unknown: nothing changes
    list = AskPending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Id, b);
}

TEST_F(DesktopLocalNotificationsTest, PendingListFramesSettingDelaysTheAnswer) {
    platform::ServiceSettings::Set({{"notifications", {{"pendingListFrames", 3}}}});
    t.Restart();  // the service is made again on first use, with the settings and file of now
    bool back = false;
    Service().GetPendingNotifications([&](const auto&) { back = true; });
    t.Frames(2);
    EXPECT_FALSE(back);
    t.Frames(1);
    EXPECT_TRUE(back);
}

TEST_F(DesktopLocalNotificationsTest, ComingDueWhileRunningIsDeliveredInTheForeground) {
    Service().Initialize();
    engine::Clock::Set(MONDAY_0900);
    int once = Service().Schedule(Content("once"), seconds(2));
    int weekly = Service().Schedule(Content("weekly", "notification.category.daily"), seconds(2), hours(24 * 7));
    t.Seconds(1.5);
    EXPECT_TRUE(events.empty());
    t.Seconds(1.0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Id, once);
    EXPECT_FALSE(events[0].Opened);
    EXPECT_EQ(*events[0].Content.UserInfoText("tag"), "once");
    EXPECT_EQ(events[0].Content.Category, "notification.category.reminder");
    EXPECT_EQ(events[1].Id, weekly);

    // The one-off is gone; the weekly one is pending again a week after it came due.
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].Id, weekly);
    EXPECT_EQ(Service().Pending()[0].FireTime, MONDAY_0900.AddSeconds(2).AddDays(7));
    EXPECT_EQ(Service().FindDeliveredByTag("once"), once);
}

TEST_F(DesktopLocalNotificationsTest, PendingSurvivesARestartAndComesDueByTheWallClock) {
    Service().Initialize();
    int soon = Service().Schedule(Content("remindapply1"), minutes(10));
    int later = Service().Schedule(Content("remindapply2"), minutes(70));
    int weekly = Service().Schedule(Content("monday2", "notification.category.daily"), hours(11), hours(24 * 7));

    // Five minutes later nothing has come due; all three are still there.
    Restart(MONDAY_0900.AddSeconds(300));
    auto list = AskPending();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Id, soon);
    EXPECT_EQ(list[0].FireTime, MONDAY_0900.AddSeconds(600));

    // Twelve hours on, with the app closed: the two reminders and this evening's daily one came
    // due while away (in the tray, no foreground delivery); the daily one waits for next week.
    Restart(MONDAY_0900.AddSeconds(12 * 3600));
    list = AskPending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Id, weekly);
    EXPECT_EQ(list[0].FireTime, DateTime::FromParts(2026, 12, 28, 20, 0, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Service().FindDeliveredByTag("remindapply2"), later);

    // Ids go on after the stored ones.
    Service().Initialize();
    EXPECT_GT(Service().Schedule(Content("x"), minutes(1)), weekly);
}

TEST_F(DesktopLocalNotificationsTest, OpeningFromTheTrayOrWhilePendingReportsOpened) {
    Service().Initialize();
    int a = Service().Schedule(Content("a"), minutes(10));
    int b = Service().Schedule(Content("b"), minutes(20));
    ASSERT_TRUE(Service().Deliver(a));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].Opened);
    EXPECT_EQ(Service().FindPendingByTag("a"), 0);

    ASSERT_TRUE(Service().Open(a));  // from the tray
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1].Opened);
    EXPECT_EQ(events[1].Id, a);
    EXPECT_EQ(Service().FindDeliveredByTag("a"), 0);

    ASSERT_TRUE(Service().Open(b));  // shown and opened at once
    EXPECT_TRUE(events.back().Opened);
    EXPECT_TRUE(Service().Pending().empty());

    EXPECT_FALSE(Service().Open(a));
    EXPECT_FALSE(Service().Deliver(999));
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DesktopLocalNotificationsTest, DamagedFileIsLoggedKeptAsideAndSoundEntriesKept) {
    std::string path = engine::FileUtil::Join(t.DataFolder(), DesktopLocalNotifications::FILE_NAME);
    t.Restart();  // the service is made again on first use, with the settings and file of now
    {
        std::ofstream out(path);
        out << R"({"nextId": 7, "pending": [
            {"id": 3, "title": "t", "body": "b", "category": "c", "userInfo": {"tag": "kept"},
             "fireTime": "2026-12-22T08:00:00.000", "repeat": "7.00:00:00"},
            {"id": 4, "title": "t", "body": "b", "category": "c", "userInfo": {}, "fireTime": "tomorrow"}]})";
    }
    EXPECT_EQ(DesktopLocalNotifications::ReadPendingFile(t.DataFolder()), std::nullopt);
    Listen();
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].Id, 3);
    EXPECT_TRUE(t.Log().Contains("has an entry 1 of \"pending\" that has no \"fireTime\""));
    EXPECT_TRUE(t.Log().Contains("kept aside as"));
    // What could be read is stored again, soundly.
    auto reread = DesktopLocalNotifications::ReadPendingFile(t.DataFolder());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->size(), 1u);

    t.Restart();  // the service is made again on first use, with the settings and file of now
    {
        std::ofstream out(path, std::ios::trunc);
        out << "{\"pending\": [";
    }
    std::string problem;
    EXPECT_EQ(DesktopLocalNotifications::ReadPendingFile(t.DataFolder(), &problem), std::nullopt);
    EXPECT_NE(problem.find("is not valid JSON at line 1, column 14: syntax error"), std::string::npos) << problem;
    EXPECT_TRUE(Service().Pending().empty());
}

TEST(PendingAt, MovesRepeatingOnesPastNowAndDropsDueOneOffs) {
    PendingNotification once, weekly, future;
    once.Id = 1;
    once.FireTime = MONDAY_0900;
    weekly.Id = 2;
    weekly.FireTime = MONDAY_0900;
    weekly.RepeatInterval = hours(24 * 7);
    future.Id = 3;
    future.FireTime = MONDAY_0900.AddDays(30);
    auto at = DesktopLocalNotifications::PendingAt({once, weekly, future}, MONDAY_0900.AddDays(15));
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].Id, 2);
    EXPECT_EQ(at[0].FireTime, MONDAY_0900.AddDays(21));
    EXPECT_EQ(at[1].Id, 3);
}

TEST(DurationText, FormatsAndParsesDaysHoursMinutesSeconds) {
    using platform::DurationText;
    EXPECT_EQ(DurationText::Format(hours(24 * 6 + 23)), "6.23:00:00");
    EXPECT_EQ(DurationText::Format(minutes(10)), "00:10:00");
    EXPECT_EQ(DurationText::Format(milliseconds(0)), "00:00:00");
    EXPECT_EQ(DurationText::Format(milliseconds(-1500)), "-00:00:01.500");
    EXPECT_EQ(DurationText::Parse("6.23:00:00"), std::optional<milliseconds>(hours(24 * 6 + 23)));
    EXPECT_EQ(DurationText::Parse("600"), std::optional<milliseconds>(minutes(10)));
    EXPECT_EQ(DurationText::Parse("01:10:00"), std::optional<milliseconds>(minutes(70)));
    for (const char* bad : {"", "1.24:00:00", "00:60:00", "abc", "1:2", "00:00:00x"})
        EXPECT_EQ(DurationText::Parse(bad), std::nullopt) << bad;
}

}  // namespace
