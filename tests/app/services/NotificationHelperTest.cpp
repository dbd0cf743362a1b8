// The scheduling pass, the next-occurrence delays, the desktop lines and the reminder cancelling,
// run against the desktop notification service and remote configuration defaults.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/core/StorageHelper.h"
#include "app/services/Constants.h"
#include "app/services/NotificationHelper.h"
#include "app/services/NotificationsSettings.h"
#include "engine/core/Clock.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/ServiceSettings.h"
#include "tests/support/TestEngine.h"

using namespace std::chrono;
using app::NotificationHelper;
using app::NotificationItem;
using engine::DateTime;
using engine::DayOfWeek;
using platform::DesktopLocalNotifications;
using platform::PendingNotification;

namespace {

// Runs the helper against the desktop notification service inside a test engine. Requests for the
// pending list are answered on a later frame, so tests act, step frames and then look at the
// service's pending list, its records and the log.
class NotificationHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Android is the platform on which passes really schedule and cancel. The configuration
        // starts with daily notifications left to Firebase and reminders off, so a test switches
        // on what it needs.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        SetConfig("firebase", false);
    }
    // A restart of the app on the same device; the app installs its configuration again.
    void RestartApp() {
        // The restart comes first and the last configuration is installed again after it. The
        // helper is not rebuilt, so the same object goes on working with the restarted engine.
        t.Restart();
        SetConfig(dailySystem, remindApply);
    }

    // The two notification keys as this run's configuration (installed as defaults).
    void SetConfig(const std::string& daily, bool remind) {
        // The arguments are kept in the fields so that RestartApp can repeat them. RestartApp
        // passes the field itself as daily, and assigning it to itself changes nothing.
        dailySystem = daily;
        remindApply = remind;
        // Works on a copy of the app's default table, so just the two notification keys differ
        // from what the app would install and the shared table stays as it is.
        platform::ConfigDefaults defaults = app::Constants::RC_DEFAULTS;
        for (auto& [key, value] : defaults) {
            if (key == app::Constants::RC_NOTIFICATIONS_DAILY_SYSTEM) value = dailySystem;
            if (key == app::Constants::RC_NOTIFICATIONS_REMIND_APPLY_ENABLED) value = remindApply;
        }
        platform::RemoteConfigClient::Instance().SetDefaultsAsync(defaults);
    }

    DesktopLocalNotifications& Service() { return DesktopLocalNotifications::Current(); }

    void InitializedService() {
        helper.Initialize();
        ASSERT_TRUE(Service().IsInitialized());
    }

    // The pass, with the frames it takes for the pending list to come back.
    void RunPass() {
        // Marking the log first keeps lines of earlier passes in the same test out of
        // NotificationLines.
        t.Log().Mark();
        helper.ScheduleNotifications();
        // The pass asks for the pending list and decides when it arrives, so nothing can be
        // checked before these frames have run.
        t.Frames(3);
    }

    int CountCategory(const std::string& category) {
        int n = 0;
        // Each comparison adds 0 or 1.
        for (const auto& p : Service().Pending()) n += p.Content.Category == category;
        return n;
    }

    // Looks up the id for the tag and then the notification with that id. The pointer refers to
    // the service's own list, so it should be used before anything is scheduled or cancelled;
    // nullptr means no pending notification has the tag.
    const PendingNotification* FindTag(const std::string& tag) {
        int id = Service().FindPendingByTag(tag);
        for (const auto& p : Service().Pending())
            if (p.Id == id) return &p;
        return nullptr;
    }

    std::vector<std::string> NotificationLines() {
        std::vector<std::string> out;
        // The prefix must stand at the very start of the text, which leaves out lines from the
        // engine and other services.
        for (const auto& line : t.Log().Lines())
            if (line.text.rfind("Notifications - ", 0) == 0) out.push_back(line.text);
        return out;
    }

    // Counts the service's records of one event, treating a record without an "event" field as no
    // match. The count covers the current run, so it starts from zero after RestartApp, and tests
    // that prepare notifications first compare differences.
    int Records(const std::string& event) {
        int n = 0;
        for (const auto& r : Service().Records()) n += r.value("event", "") == event;
        return n;
    }

    // Declared before the helper, so the engine exists when the helper is built and outlives it.
    testing_support::TestEngine t;
    NotificationHelper helper;
    std::string dailySystem;  // the configuration SetConfig installed last
    bool remindApply = false;
};

// Fills in the weekday and hour, the two fields the delay tests vary; title, message and tag stay
// at their defaults.
NotificationItem Entry(DayOfWeek day, int hour) {
    NotificationItem item;
    item.dayOfWeek = day;
    item.hour = hour;
    return item;
}

milliseconds Span(int days, int hours, int minutes = 0, int seconds = 0) {
    // Days are folded into hours before the conversion: Span(6, 23) is 6 x 24 + 23 = 167 hours.
    return duration_cast<milliseconds>(std::chrono::hours(days * 24 + hours) + std::chrono::minutes(minutes) +
                                       std::chrono::seconds(seconds));
}

}  // namespace

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within the suite.
struct DelayCase {
    const char* name;
    DateTime now;
    DayOfWeek day;
    int hour;
    milliseconds expected;
};

class NextNotificationDelay : public NotificationHelperTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(NextNotificationDelay, IsTheTimeToTheEntrysNextDayAndHourInLocalTime) {
    const DelayCase& c = GetParam();
    // The clock is set and then frozen so that no time passes before the helper reads it; the
    // comparison is exact to the millisecond.
    engine::Clock::Set(c.now);
    engine::Clock::Freeze(true);
    EXPECT_EQ(helper.ComputeNextNotificationDelay(Entry(c.day, c.hour)), c.expected);
}

// The three moments lie in one week. From Monday the entry's day is today or later in the week,
// while from Saturday night the search has to cross into the next week.
const DateTime MONDAY_0900 = DateTime::FromParts(2026, 12, 21, 9, 0, 0);
const DateTime MONDAY_0800 = DateTime::FromParts(2026, 12, 21, 8, 0, 0);
const DateTime SATURDAY_2300 = DateTime::FromParts(2026, 12, 26, 23, 0, 0);

// An entry whose hour has passed today moves on by a whole week: Monday 09:00 to Monday 08:00 is 7
// days less 1 hour, or 6 days 23 hours. From Saturday 23:00 to Monday 08:00 it is 1 hour to
// midnight, all of Sunday and 8 hours, 33 in total, or 1 day 9 hours. Exactly on the hour the
// delay is zero and not a week.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextNotificationDelay,
    ::testing::Values(DelayCase{"MondayMorningEntryAfterItsHourIsNextWeek", MONDAY_0900, DayOfWeek::Monday, 8, Span(6, 23)},
                      DelayCase{"MondayEveningEntryIsLaterToday", MONDAY_0900, DayOfWeek::Monday, 20, Span(0, 11)},
                      DelayCase{"TuesdayMorningEntryIsTomorrow", MONDAY_0900, DayOfWeek::Tuesday, 8, Span(0, 23)},
                      DelayCase{"SundayEveningEntryIsSixDaysAway", MONDAY_0900, DayOfWeek::Sunday, 20, Span(6, 11)},
                      DelayCase{"ExactlyAtTheHourIsNow", MONDAY_0800, DayOfWeek::Monday, 8, Span(0, 0)},
                      DelayCase{"ExactlyAtTheHourEveningIsTwelveHoursOn", MONDAY_0800, DayOfWeek::Monday, 20, Span(0, 12)},
                      DelayCase{"SundayEveningSeenFromSaturdayNight", SATURDAY_2300, DayOfWeek::Sunday, 20, Span(0, 21)},
                      DelayCase{"SaturdayMorningSeenFromSaturdayNightIsNextWeek", SATURDAY_2300, DayOfWeek::Saturday, 8,
                                Span(6, 9)},
                      DelayCase{"MondayMorningSeenFromSaturdayNight", SATURDAY_2300, DayOfWeek::Monday, 8, Span(1, 9)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Guards the boundary next to the zero-delay case: the time of day is compared in full, so even a
// fraction of a second past the hour counts as missed.
TEST_F(NotificationHelperTest, NextDelayKeepsTheSecondsPastTheHour) {
    // Half a second after 08:00 the Monday 8:00 entry is a week away, less that half second.
    engine::Clock::Set(MONDAY_0800.AddSeconds(0.5));
    engine::Clock::Freeze(true);
    EXPECT_EQ(helper.ComputeNextNotificationDelay(Entry(DayOfWeek::Monday, 8)), Span(7, 0) - milliseconds(500));
}

// Checks day, hour and tag by a formula over the index, with two rows to a day: morning on even
// indexes, evening on odd ones.
TEST(NotificationsSettings, TableHasTwoEntriesForEveryDayMondayFirst) {
    const auto& table = app::NotificationsSettings::DailyNotifications();
    ASSERT_EQ(table.size(), 14u);
    const char* days[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    for (size_t i = 0; i < table.size(); ++i) {
        const NotificationItem& item = table[i];
        // Sunday is 0 in DayOfWeek but comes last in the table. Index 0 gives (0 + 1) % 7 = 1,
        // Monday, and index 13 gives (6 + 1) % 7 = 0, Sunday.
        EXPECT_EQ(static_cast<int>(item.dayOfWeek), static_cast<int>((i / 2 + 1) % 7)) << i;
        EXPECT_EQ(item.hour, i % 2 == 0 ? 8 : 20) << i;
        // Index 5, for example, is days[2] with the suffix 2, so "wednesday2".
        EXPECT_EQ(item.tag, std::string(days[i / 2]) + (i % 2 == 0 ? "1" : "2")) << i;
        EXPECT_EQ(item.message, "Pellar 3D") << i;
    }
    // Titles are sampled at Monday morning, Wednesday morning and Sunday evening.
    EXPECT_EQ(table[0].title, "👀 Check out this 🌈 Rainbow wallpaper");
    EXPECT_EQ(table[4].title, "I love this 🌎Earth🌎 wallpaper, don't you?");
    EXPECT_EQ(table[13].title, "🎉 Time for a wallpaper change 🎉");
    // Two calls must return the same object, so the table is shared and not built anew for each
    // caller.
    EXPECT_EQ(&table, &app::NotificationsSettings::DailyNotifications());
}

// Both kinds of notification are switched on, so the empty list can be put down to the
// uninitialised service alone. The pass says so in one line and does not get as far as counting.
TEST_F(NotificationHelperTest, PassIsSkippedWhenTheServiceIsNotInitialised) {
    SetConfig("local", true);
    RunPass();
    EXPECT_EQ(NotificationLines(), std::vector<std::string>{"Notifications - Skipping schedule. Not initialized!"});
    EXPECT_TRUE(Service().Pending().empty());
}

// The second call must see that the service is already initialised and leave it alone; the
// service's own records show how many requests reached it.
TEST_F(NotificationHelperTest, InitializeAsksTheServiceOnlyOnce) {
    helper.Initialize();
    helper.Initialize();
    EXPECT_TRUE(Service().IsInitialized());
    EXPECT_EQ(Records("initialize"), 1);
}

TEST_F(NotificationHelperTest, LocalDailyFromNothingSchedulesTheFourteenInTableOrderWeekly) {
    InitializedService();
    // Stops the clock before the pass, so fire times counted from the current time fall exactly on
    // the hour.
    engine::Clock::Freeze(true);
    SetConfig("local", false);
    RunPass();
    EXPECT_EQ(NotificationLines(),
              (std::vector<std::string>{"Notifications - count 0", "Notifications - setting up daily notifications"}));
    const auto& table = app::NotificationsSettings::DailyNotifications();
    // Fatal on a wrong size, because the loop indexes the pending list by table position.
    ASSERT_EQ(Service().Pending().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // Comparing position by position also proves that the entries were scheduled in table
        // order.
        const PendingNotification& p = Service().Pending()[i];
        EXPECT_EQ(p.Content.Category, "notification.category.daily");
        EXPECT_EQ(p.Content.Title, table[i].title);
        EXPECT_EQ(p.Content.Body, "Pellar 3D");
        // The tag is the single piece of user data, and it is what FindTag uses to find one
        // notification again.
        ASSERT_EQ(p.Content.UserInfo.size(), 1u);
        ASSERT_NE(p.Content.UserInfoText("tag"), nullptr);
        EXPECT_EQ(*p.Content.UserInfoText("tag"), table[i].tag);
        // A repeat of seven days brings each entry back on its own weekday, so the delay has to be
        // worked out just for the first firing.
        EXPECT_EQ(p.RepeatInterval, std::optional<milliseconds>(Span(7, 0)));
    }
    // Monday 09:00: Monday 20:00 today, Monday 08:00 next week, Sunday 20:00 in six and a half days.
    EXPECT_EQ(FindTag("monday2")->FireTime, DateTime::FromParts(2026, 12, 21, 20, 0, 0));
    EXPECT_EQ(FindTag("monday1")->FireTime, DateTime::FromParts(2026, 12, 28, 8, 0, 0));
    EXPECT_EQ(FindTag("sunday2")->FireTime, DateTime::FromParts(2026, 12, 27, 20, 0, 0));
}

// A number of daily notifications left from before, a configuration, and what the pass must then
// log, cancel and schedule. The last two are differences made by the pass, not totals.
struct DailyCountCase {
    const char* name;
    const char* dailySystem;
    int pendingBefore;
    std::vector<std::string> lines;
    int cancelled;
    int scheduled;
};

class DailyCount : public NotificationHelperTest, public ::testing::WithParamInterface<DailyCountCase> {};

// The daily set is handled as a whole: a complete one is kept, an incomplete one is removed and
// scheduled afresh, and one that Firebase should handle is removed.
TEST_P(DailyCount, RepairsRemovesOrKeepsTheDailySet) {
    const DailyCountCase& c = GetParam();
    InitializedService();
    // The daily set of an earlier start, less its last entries, beside one unrelated notification.
    SetConfig("local", false);
    // Called directly instead of through a pass, which gives a full set of fourteen at once
    // without waiting for a pending list.
    helper.ScheduleDailyNotificationsAndroid();
    // A reference to the live list, so the loop sees it shrink with each Cancel. Taking from the
    // back removes the latest table entries first; for thirteen left that is the Sunday evening
    // one.
    const auto& pending = Service().Pending();
    while (static_cast<int>(pending.size()) > c.pendingBefore) Service().Cancel(pending.back().Id);
    // A notification of a foreign category is included in the logged count, which is why fourteen
    // daily ones give "count 15", but it must survive every kind of clean-up.
    platform::NotificationContent other;
    other.Title = "other";
    other.Category = "some.other.category";
    Service().Schedule(other, hours(5));
    // The preparation has itself scheduled and perhaps cancelled, so both counts are read here and
    // subtracted later.
    int cancelsBefore = Records("cancel");
    int schedulesBefore = Records("schedule");

    SetConfig(c.dailySystem, false);
    RunPass();
    EXPECT_EQ(NotificationLines(), c.lines);
    EXPECT_EQ(Records("cancel") - cancelsBefore, c.cancelled);
    EXPECT_EQ(Records("schedule") - schedulesBefore, c.scheduled);
    // If anything was scheduled, a full set has replaced the old one. Otherwise what is left is
    // the starting number less the cancelled: 14 - 0 = 14 when kept, 14 - 14 = 0 when Firebase
    // takes over.
    int expectedDaily = c.scheduled > 0 ? 14 : c.pendingBefore - c.cancelled;
    EXPECT_EQ(CountCategory("notification.category.daily"), expectedDaily);
    EXPECT_EQ(CountCategory("some.other.category"), 1);
}

// Thirteen left is the repair case: the thirteen are cancelled before fourteen are scheduled, so
// no entry ends up pending twice. With none pending under Firebase there is nothing to remove, and
// the pass logs the count alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyCount,
    ::testing::Values(
        DailyCountCase{"LocalWithAllFourteen", "local", 14,
                       {"Notifications - count 15", "Notifications - daily notifications already set up"}, 0, 0},
        DailyCountCase{"LocalWithThirteen", "local", 13,
                       {"Notifications - count 14", "Notifications - setting up daily notifications",
                        "Notifications - removing existing 13 notifications"},
                       13, 14},
        DailyCountCase{"FirebaseWithFourteen", "firebase", 14,
                       {"Notifications - count 15",
                        "Notifications - Firebase handles notifications. Removing existing 14 notifications."},
                       14, 0},
        // Only "local" exactly puts the app in charge.
        DailyCountCase{"CapitalisedLocalCountsAsFirebase", "Local", 14,
                       {"Notifications - count 15",
                        "Notifications - Firebase handles notifications. Removing existing 14 notifications."},
                       14, 0},
        DailyCountCase{"FirebaseWithNonePending", "firebase", 0, {"Notifications - count 1"}, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Daily notifications are left to Firebase here, so the two reminders are the entire pending list
// and can be checked by position.
TEST_F(NotificationHelperTest, RemindersAreScheduledOnceTenAndSeventyMinutesAhead) {
    InitializedService();
    engine::Clock::Freeze(true);
    SetConfig("firebase", true);
    RunPass();
    EXPECT_EQ(NotificationLines(), std::vector<std::string>{"Notifications - count 0"});
    ASSERT_EQ(Service().Pending().size(), 2u);
    // Both references point into the service's list and are used up before the restart below.
    const PendingNotification& first = Service().Pending()[0];
    const PendingNotification& second = Service().Pending()[1];
    EXPECT_EQ(*first.Content.UserInfoText("tag"), "remindapply1");
    EXPECT_EQ(first.Content.Title, "👍 Wallpaper ready 👍");
    EXPECT_EQ(first.Content.Body, "Apply now");
    EXPECT_EQ(first.FireTime, MONDAY_0900.AddSeconds(600));
    EXPECT_EQ(*second.Content.UserInfoText("tag"), "remindapply2");
    EXPECT_EQ(second.Content.Title, "Don't miss this amazing wallpaper 🔥");
    EXPECT_EQ(second.Content.Body, "Touch to apply");
    EXPECT_EQ(second.FireTime, MONDAY_0900.AddSeconds(70 * 60));
    for (const auto* p : {&first, &second}) {
        EXPECT_EQ(p->Content.Category, "notification.category.reminder");
        // Unlike the daily entries, a reminder fires once and does not repeat.
        EXPECT_FALSE(p->RepeatInterval.has_value());
    }

    // A restart five minutes later: both are still pending, so none is added.
    RestartApp();
    // Five minutes in, both reminders at 10 and 70 minutes still lie ahead, so the pass finds them
    // pending.
    engine::Clock::Set(MONDAY_0900.AddSeconds(300));
    InitializedService();
    RunPass();
    EXPECT_EQ(NotificationLines(), std::vector<std::string>{"Notifications - count 2"});
    EXPECT_EQ(CountCategory("notification.category.reminder"), 2);
    // The records of this run hold no scheduling at all, so the old reminders were left in place
    // and not replaced by equal ones.
    EXPECT_EQ(Records("schedule"), 0);
}

// The reminders are judged as a group and not tag by tag: as long as one is pending, the pass does
// not fill in the missing one. This is the opposite of the daily set, where a gap leads to a full
// repair.
TEST_F(NotificationHelperTest, OneReminderStillPendingIsEnoughToScheduleNone) {
    InitializedService();
    SetConfig("firebase", true);
    RunPass();
    Service().Cancel(Service().FindPendingByTag("remindapply1"));
    RunPass();
    EXPECT_EQ(CountCategory("notification.category.reminder"), 1);
    // An id of 0 stands for no match.
    EXPECT_NE(Service().FindPendingByTag("remindapply2"), 0);
}

// Two separate reasons to schedule none, tried one after the other: first the switch is off, then
// it is on but a wallpaper change has been counted.
TEST_F(NotificationHelperTest, NoRemindersWhenSwitchedOffOrAfterAWallpaperWasApplied) {
    InitializedService();
    SetConfig("firebase", false);
    RunPass();
    EXPECT_EQ(CountCategory("notification.category.reminder"), 0);

    app::StorageHelper::IncrementWallpaperChangedCounter();
    SetConfig("firebase", true);
    RunPass();
    EXPECT_EQ(CountCategory("notification.category.reminder"), 0);
}

// Uses the local daily system so that fourteen daily notifications stand beside the reminders and
// show that the cancelling goes by category.
TEST_F(NotificationHelperTest, WallpaperChangeCancelsTheRemindersAndNoLaterStartBringsThemBack) {
    InitializedService();
    SetConfig("local", true);
    RunPass();
    ASSERT_EQ(CountCategory("notification.category.reminder"), 2);

    // The counter is raised before the cancelling. Cancelling clears what is pending now, while
    // the stored counter is what stops later passes from scheduling reminders again.
    app::StorageHelper::IncrementWallpaperChangedCounter();
    helper.RemovePendingRemindApplyNotifications();
    EXPECT_EQ(CountCategory("notification.category.reminder"), 2) << "the list comes back on a later frame";
    t.Frames(3);
    EXPECT_EQ(CountCategory("notification.category.reminder"), 0);
    EXPECT_EQ(CountCategory("notification.category.daily"), 14);

    // The restart installs the same configuration, with reminders still enabled, so their absence
    // afterwards comes from the counter that outlived the restart.
    RestartApp();
    InitializedService();
    RunPass();
    EXPECT_EQ(CountCategory("notification.category.reminder"), 0);
    EXPECT_EQ(CountCategory("notification.category.daily"), 14);
}

// The row says on which platform and in which service state the cancelling is asked for, and how
// many of the two reminders must remain.
struct CancelGateCase {
    const char* name;
    engine::RuntimePlatform platform;
    bool initialised;
    int remindersLeft;
};

class ReminderCancelGate : public NotificationHelperTest, public ::testing::WithParamInterface<CancelGateCase> {};

TEST_P(ReminderCancelGate, CancelsOnlyOnAndroidWithTheServiceInitialised) {
    const CancelGateCase& c = GetParam();
    // Reminders left by an earlier run, on a service that is initialised or not in this one.
    {
        // The service is initialised directly and not through the helper, so that scheduling works
        // here while the helper's own Initialize is left for the cases that want it. The
        // scheduling call also skips the pass's checks: reminders are off in the configuration and
        // two are still added.
        platform::LocalNotifications::Instance().Initialize();
        helper.ScheduleRemindApplyNotificationsAndroid();
        RestartApp();
    }
    if (c.initialised) helper.Initialize();
    // Pending notifications survive the restart, though the initialised state does not. Both
    // reminders must be there, or a count of 0 later would prove nothing.
    ASSERT_EQ(CountCategory("notification.category.reminder"), 2);
    // The platform is switched last, so set-up is the same Android one in every case and just the
    // cancelling sees the other platform.
    engine::Application::SetPlatform(c.platform);
    t.Log().Mark();
    helper.RemovePendingRemindApplyNotifications();
    t.Frames(3);
    EXPECT_EQ(CountCategory("notification.category.reminder"), c.remindersLeft);
    // The cancelling writes no "Notifications - " line, whether it acts or declines.
    EXPECT_TRUE(NotificationLines().empty());
}

// Both conditions are needed: the first row meets them and clears the reminders, and each other
// row misses one and leaves both.
INSTANTIATE_TEST_SUITE_P(Cases, ReminderCancelGate,
                         ::testing::Values(CancelGateCase{"AndroidInitialised", engine::RuntimePlatform::Android, true, 0},
                                           CancelGateCase{"AndroidNotInitialised", engine::RuntimePlatform::Android, false, 2},
                                           CancelGateCase{"DesktopInitialised", engine::RuntimePlatform::Desktop, true, 2},
                                           CancelGateCase{"EditorInitialised", engine::RuntimePlatform::Editor, true, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Off Android the pass reports its plan instead of carrying it out, even with local daily
// notifications and reminders both switched on.
TEST_F(NotificationHelperTest, DesktopVariantLogsEveryEntrysNextTimeAndSchedulesNothing) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
    InitializedService();
    engine::Clock::Freeze(true);
    SetConfig("local", true);
    RunPass();
    // One line for the current time, then one for each table entry. Spans print as
    // days.hours:minutes:seconds and drop the days when there are none, so 11 hours is "11:00:00".
    // Sunday is reported as later than Monday although its enum value is 0, so the week is taken
    // to end on Sunday.
    std::vector<std::string> expected = {
        "Notifications - today 2026-12-21T09:00:00",
        "Notifications - currentDay Monday == Monday next 6.23:00:00",
        "Notifications - currentDay Monday == Monday next 11:00:00",
        "Notifications - currentDay Monday < Tuesday next 23:00:00",
        "Notifications - currentDay Monday < Tuesday next 1.11:00:00",
        "Notifications - currentDay Monday < Wednesday next 1.23:00:00",
        "Notifications - currentDay Monday < Wednesday next 2.11:00:00",
        "Notifications - currentDay Monday < Thursday next 2.23:00:00",
        "Notifications - currentDay Monday < Thursday next 3.11:00:00",
        "Notifications - currentDay Monday < Friday next 3.23:00:00",
        "Notifications - currentDay Monday < Friday next 4.11:00:00",
        "Notifications - currentDay Monday < Saturday next 4.23:00:00",
        "Notifications - currentDay Monday < Saturday next 5.11:00:00",
        "Notifications - currentDay Monday < Sunday next 5.23:00:00",
        "Notifications - currentDay Monday < Sunday next 6.11:00:00",
    };
    EXPECT_EQ(NotificationLines(), expected);
    EXPECT_TRUE(Service().Pending().empty());
    // Checks the records as well as the pending list, so a notification scheduled and then
    // cancelled again would also show.
    EXPECT_EQ(Records("schedule"), 0);
}

TEST_F(NotificationHelperTest, CancellingBesideAPassLeavesNoReminderOnceAWallpaperWasApplied) {
    // The wallpaper changes while a pass is still waiting for its list: whichever list comes back
    // first, the reminders end cancelled and the pass adds none.
    InitializedService();
    SetConfig("firebase", true);
    RunPass();
    ASSERT_EQ(CountCategory("notification.category.reminder"), 2);
    // The change is counted before either request is made, so the pass finds the counter raised
    // whenever its list arrives.
    app::StorageHelper::IncrementWallpaperChangedCounter();
    // No frame is stepped between this call and the pass, which leaves both requests for the
    // pending list open at the same time.
    helper.RemovePendingRemindApplyNotifications();
    helper.ScheduleNotifications();
    t.Frames(3);
    EXPECT_EQ(CountCategory("notification.category.reminder"), 0);
    // Two cancels for two reminders: each was cancelled once and not a second time by the pass.
    EXPECT_EQ(Records("cancel"), 2);
}
