// The notification scenario commands on an in-process run, and the `pellar notifications` listing.
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/FileUtil.h"
#include "host/run/HostRun.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "tests/support/Command.h"
#include "tests/support/ScenarioText.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestRunOptions.h"

namespace {

// Drives a real HostRun in the test process with scenario scripts and checks how local
// notifications are scheduled, delivered, opened and kept between runs. Start begins a run at a
// given wall-clock time, Script feeds it commands and returns the report, and End finishes it. The
// data folder belongs to the fixture and not to the run, so calling Start again acts as the app
// being relaunched later with what it had stored. The last test ends its run and lets the
// `notifications` command read the same folder.
class NotificationScenario : public ::testing::Test {
protected:
    // The build is a single empty scene, so whatever the scripts observe comes from the services
    // and not from scene objects. The remote values come from the settings file, which spares the
    // tests a real service.
    NotificationScenario() : content("pellar-notify-content"), data("pellar-notify-data") {
        Write(content, "build.json", R"({"scenes": ["scenes/Start.json"]})");
        Write(content, "scenes/Start.json", R"({"objects": []})");
        Write(content, "services.json", R"({"remote": {"values": {
            "notifications_daily_system": "local", "notifications_remind_apply_enabled": "true"}}})");
    }
    // Also covers a test that an ASSERT leaves early: the run is finished while both folders still
    // exist.
    ~NotificationScenario() override { End(); }

    // Parent folders are created first because an ofstream does not create them;
    // "scenes/Start.json" needs this.
    static void Write(testing_support::TempFolder& folder, const std::string& path, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(folder.Path()) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // One run of the app (a process) on the same data folder, from this wall-clock time.
    void Start(const std::string& clock) {
        // The previous run has to be finished before another one opens the same data folder.
        End();
        host::RunOptions o = testing_support::TestRunOptions(data.Path(), content.Path());
        o.servicesFile = content.File("services.json");
        o.clock = clock;
        run = std::make_unique<host::HostRun>(o);
        ASSERT_TRUE(run->Start());
    }
    // Does nothing without a run, so the destructor can call it after a test has already ended its
    // own. Finish comes before reset because it needs the live object.
    void End() {
        if (!run) return;
        run->Finish();
        run.reset();
    }
    // Needs a Start before it, since it dereferences run. The state of the run carries over from
    // one script to the next until End.
    std::string Script(const std::string& text, bool* passed = nullptr) {
        return testing_support::RunScenarioText(*run, text, passed);
    }

    testing_support::TempFolder content;
    testing_support::TempFolder data;
    // Declared after the folders and therefore destroyed before them.
    std::unique_ptr<host::HostRun> run;
};

TEST_F(NotificationScenario, StartupSchedulesAndExpectationsSeeThePendingList) {
    Start("2026-12-21T09:00:00");
    bool passed = false;
    // 2026-12-21 is a Monday. At 09:00 monday2, set for 20:00, is 11 hours away, while monday1,
    // set for 08:00, has just been missed and falls due in 6 days and 23 hours. The reminders come
    // 600 seconds and 70 minutes after the start-up.
    std::string out = Script(R"(
notify startup
frames 2
expect log Notifications - setting up daily notifications
expect notification-count notification.category.daily 14
expect notification-count notification.category.reminder 2
expect notification remindapply1 600
expect notification remindapply2 01:10:00
expect notification monday2 11:00:00
expect notification monday1 6.23:00:00
expect notification sunday2 6.11:00:00
)", &passed);
    EXPECT_TRUE(passed) << out;
    // Only the eight expect lines are counted; notify and frames lines that work add nothing to
    // the tally.
    EXPECT_EQ(out, "8 passed, 0 failed\n");
}

TEST_F(NotificationScenario, FailedExpectationsAndBadLinesSayWhatTheyFound) {
    Start("2026-12-21T09:00:00");
    std::string out = Script(R"(
notify startup
frames 2
expect notification monday1 5
expect notification nosuch 5
expect no-notification remindapply1
expect notification-count notification.category.daily 13
expect notification monday1 soon
notify open nosuch
notify deliver
)");
    EXPECT_NE(out.find("t.scn:4: expected notification \"monday1\" pending, due in 5, got due in 6.23:00:00"),
              std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:5: expected notification \"nosuch\" pending, due in 5, got no pending notification"),
              std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:6: expected no pending notification \"remindapply1\", got pending with id"),
              std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:7: expected 13 pending notifications of \"notification.category.daily\", got 14"),
              std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:8: expected a time span in seconds or D.HH:MM:SS, got \"soon\""), std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:9: no pending or delivered notification with the tag \"nosuch\""), std::string::npos) << out;
    EXPECT_NE(out.find("t.scn:10: expected notify deliver TAG"), std::string::npos) << out;
    // Four expectations that do not hold, plus three lines that cannot be carried out: the bad
    // time span, the unknown tag and the missing tag. Both kinds count as failed.
    EXPECT_NE(out.find("0 passed, 7 failed"), std::string::npos) << out;
}

TEST_F(NotificationScenario, DeliveredAndOpenedReachTheAppAndCancellingEmptiesTheReminders) {
    Start("2026-12-21T09:00:00");
    bool passed = false;
    // One failure is wanted here: `mark` makes later expectations look only at what happened after
    // it, so the same opened line passes before it and fails after it. Near the end the clock is
    // put one second before 20:00 and the wait of 2 carries it past the due time of monday2, which
    // then stands a week ahead.
    std::string out = Script(R"(
notify startup
frames 2
notify deliver remindapply1
expect notification-delivered remindapply1
expect no-notification remindapply1
notify open remindapply1
expect notification-opened remindapply1
mark
expect notification-opened remindapply1   # before the mark: not seen
notify cancel-reminders
frames 2
expect no-notification remindapply2
expect notification-count notification.category.daily 14
# Due by the wall clock while running: delivered in the foreground on a later frame.
clock 2026-12-21T19:59:59
wait 2
expect notification-delivered monday2
expect notification monday2 7.00:00:00
)", &passed);
    // Comparing the whole report shows that the line after the mark is the one that failed, and
    // that nothing else did.
    EXPECT_EQ(out, "t.scn:10: expected notification \"remindapply1\" reported opened, got none\n7 passed, 1 failed\n");
}

TEST_F(NotificationScenario, PendingOutlastTheRunAndComeDueWhileAway) {
    Start("2026-12-21T09:00:00");
    bool passed = false;
    std::string out = Script("notify startup\nframes 2\n", &passed);
    ASSERT_TRUE(passed) << out;

    // Five minutes later both reminders are pending: none are added.
    Start("2026-12-21T09:05:00");
    // The reminder was set for 09:10, so at 09:05 its 600 seconds are down to 300. The count of 16
    // is the 14 daily ones and the 2 reminders left by the first run.
    out = Script(R"(
expect notification remindapply1 300
notify startup
frames 2
expect log Notifications - count 16
expect log Notifications - daily notifications already set up
expect notification-count notification.category.reminder 2
)", &passed);
    EXPECT_TRUE(passed) << out;

    // Half an hour on: the first reminder came due while the app was away; it is in the tray.
    Start("2026-12-21T09:30:00");
    // At 09:30 the reminder for 09:10 is past and the one for 10:10 is 40 minutes off. Opening
    // works on a delivered notification too, not just on a pending one.
    out = Script(R"(
expect no-notification remindapply1
expect notification remindapply2 00:40:00
notify open remindapply1
expect notification-opened remindapply1
)", &passed);
    EXPECT_TRUE(passed) << out;
}

TEST_F(NotificationScenario, CommandLineListsThePendingOnesAtTheClock) {
    Start("2026-12-21T09:00:00");
    bool passed = false;
    std::string out = Script("notify startup\nframes 2\n", &passed);
    ASSERT_TRUE(passed) << out;
    // The run is finished first, so that the command is the only user of the data folder.
    End();

    // Standard error is merged into the returned text, which lets the same helper serve the
    // listings and the error messages below.
    auto list = [&](const std::string& args, int& status) {
        const testing_support::CommandResult r =
            testing_support::RunPellar("notifications --data " + data.Path() + " " + args, testing_support::CommandSettings().MergeErrors());
        status = r.status;
        return r.out;
    };
    int status = -1;
    std::string text = list("--clock 2026-12-21T09:00:00", status);
    EXPECT_EQ(status, 0);
    std::istringstream lines(text);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // 14 daily ones and 2 reminders. This has to be an ASSERT because the lines below index up to
    // 15. They cut off everything up to the first space, so the leading word of a line is left out
    // of the comparison.
    ASSERT_EQ(got.size(), 16u) << text;
    // By due time: the two reminders first, then this evening's daily one; Monday morning last.
    EXPECT_EQ(got[0].substr(got[0].find(' ') + 1),
              "notification.category.reminder remindapply1 2026-12-21T09:10:00 - 👍 Wallpaper ready 👍");
    EXPECT_EQ(got[1].substr(got[1].find(' ') + 1),
              "notification.category.reminder remindapply2 2026-12-21T10:10:00 - Don't miss this amazing wallpaper 🔥");
    EXPECT_EQ(got[2].substr(got[2].find(' ') + 1),
              "notification.category.daily monday2 2026-12-21T20:00:00 7.00:00:00 Your wallpaper has +1 👍 LIKE 👍");
    // Monday 08:00 had passed by 09:00 on the 21st, so the next one is on the 28th, after all the
    // others. Daily lines show their 7-day repeat where a reminder shows "-".
    EXPECT_EQ(got[15].substr(got[15].find(' ') + 1),
              "notification.category.daily monday1 2026-12-28T08:00:00 7.00:00:00 👀 Check out this 🌈 Rainbow wallpaper");

    // A day later: the reminders are gone and Monday evening's moved on a week; the file is untouched.
    std::string path = engine::FileUtil::Join(data.Path(), platform::DesktopLocalNotifications::FILE_NAME);
    // The bytes are kept to prove that listing at a later clock works out the new due times
    // without storing them.
    auto before = engine::FileUtil::Read(path);
    text = list("--clock 2026-12-22T09:00:00", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text.find("remindapply"), std::string::npos) << text;
    EXPECT_NE(text.find("monday2 2026-12-28T20:00:00"), std::string::npos) << text;
    EXPECT_EQ(engine::FileUtil::Read(path), before);

    text = list("--clock tomorrow", status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("Bad clock \"tomorrow\""), std::string::npos) << text;

    std::ofstream(path, std::ios::trunc) << "{\"pending\": 3}";
    text = list("--clock 2026-12-22T09:00:00", status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("has a \"pending\" that is not a list"), std::string::npos) << text;
    // A file that cannot be understood is left as it was, not replaced by an empty list.
    EXPECT_EQ(engine::FileUtil::Read(path), std::optional<std::string>("{\"pending\": 3}"));
}

}  // namespace
