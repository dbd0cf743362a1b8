// Scenario commands for local notifications (docs/scenarios.md, section "Notifications"): what the
// person and the device do with them, running the app's scheduling pass and reminder cancelling,
// and expectations on the pending list and on what the service reported to the app.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/services/FirebaseModule.h"
#include "app/services/NotificationHelper.h"
#include "engine/core/Clock.h"
#include "host/HostRun.h"
#include "host/ScenarioCommands.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/DurationText.h"
#include "platform/ServiceWorker.h"

namespace host {
namespace {

using Words = std::vector<std::string>;
using platform::DesktopLocalNotifications;

// What the service reported to the app during this run (delivered in the foreground or opened).
struct Reported {
    std::string tag;
    bool opened = false;
};
std::vector<Reported>& ReportedList() {
    static std::vector<Reported> list;
    return list;
}
size_t& ReportedMark() {
    static size_t mark = 0;
    return mark;
}

struct Reporter {
    void OnNotification(const platform::LocalNotification& n) {
        const std::string* tag = n.Content.UserInfoText("tag");
        ReportedList().push_back({tag ? *tag : std::string(), n.Opened});
    }
};
Reporter reporter;

// The service of this run, listened to. Other areas may drop the service at the start of a run
// (all stand-ins at once), so whichever instance is current gets the listener, once.
DesktopLocalNotifications& Service() {
    DesktopLocalNotifications& service = DesktopLocalNotifications::Current();
    auto& event = service.NotificationOpened();
    if (!event.Contains(&reporter, &Reporter::OnNotification)) event.Add(&reporter, &Reporter::OnNotification);
    return service;
}

bool OneTag(ScenarioContext& ctx, const Words& w, const char* usage) {
    if (w.size() == 1 && !w[0].empty()) return true;
    ctx.Fail(std::string("expected ") + usage);
    return false;
}

// ---- the person and the device ----

void Open(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!OneTag(ctx, w, "notify open TAG")) return;
    int id = Service().FindDeliveredByTag(w[0]);
    if (id == 0) id = Service().FindPendingByTag(w[0]);
    if (id == 0 || !Service().Open(id)) ctx.Fail("no pending or delivered notification with the tag " + Quoted(w[0]));
}

void Deliver(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!OneTag(ctx, w, "notify deliver TAG")) return;
    int id = Service().FindPendingByTag(w[0]);
    if (id == 0 || !Service().Deliver(id)) ctx.Fail("no pending notification with the tag " + Quoted(w[0]));
}

// ---- the app's side ----

void Initialize(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected notify initialize");
    app::NotificationHelper().Initialize();
}

void Schedule(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected notify schedule");
    app::NotificationHelper().ScheduleNotifications();
}

// The end of the app's start-up until the launcher runs it: the remote services start-up (so the
// pass reads the configuration the stand-in serves), then the service initialised and the pass.
std::unique_ptr<app::FirebaseModule>& StartupModule() {
    static std::unique_ptr<app::FirebaseModule> module;
    return module;
}

void Startup(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected notify startup");
    auto& module = StartupModule();
    module = std::make_unique<app::FirebaseModule>();
    module->InitializeFirebase();
    constexpr int MAX_FRAMES = 600;
    for (int i = 0; i < MAX_FRAMES && !module->IsInitialized && !module->IsInitError; ++i) {
        ctx.StepFrames(1);
        platform::ServiceWorker::WaitIdle();
    }
    if (!module->IsInitialized && !module->IsInitError)
        return ctx.Fail("the remote services start-up did not end within " + std::to_string(MAX_FRAMES) + " frames");
    app::NotificationHelper helper;
    helper.Initialize();
    helper.ScheduleNotifications();
}

void CancelReminders(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected notify cancel-reminders");
    app::NotificationHelper().RemovePendingRemindApplyNotifications();
}

// ---- expectations ----

void ExpectNotification(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect notification TAG IN (seconds or D.HH:MM:SS)");
    auto in = platform::DurationText::Parse(w[1]);
    if (!in) return ctx.Fail("expected a time span in seconds or D.HH:MM:SS, got " + Quoted(w[1]));
    engine::DateTime now = engine::Clock::Now();
    std::string got = "no pending notification with that tag";
    bool ok = false;
    bool seen = false;  // the first one with that tag is what a failure shows
    for (const auto& n : Service().Pending()) {
        const std::string* tag = n.Content.UserInfoText("tag");
        if (!tag || *tag != w[0]) continue;
        double left = n.FireTime.SecondsSince(now);
        double want = static_cast<double>(in->count()) / 1000.0;
        if (std::fabs(left - want) <= 1.0) {
            ok = true;
            break;
        }
        if (!seen) got = "due in " + platform::DurationText::Format(std::chrono::seconds(std::llround(left)));
        seen = true;
    }
    ctx.Expect(ok, "notification " + Quoted(w[0]) + " pending, due in " + w[1], got);
}

void ExpectNoNotification(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!OneTag(ctx, w, "expect no-notification TAG")) return;
    int id = Service().FindPendingByTag(w[0]);
    ctx.Expect(id == 0, "no pending notification " + Quoted(w[0]), "pending with id " + std::to_string(id));
}

void ExpectCount(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2) return ctx.Fail("expected expect notification-count CATEGORY N");
    long n = 0;
    if (!ctx.ParseInt(w[1], "a count of notifications", n)) return;
    long count = 0;
    for (const auto& p : Service().Pending()) count += p.Content.Category == w[0];
    ctx.Expect(count == n, std::to_string(n) + " pending notifications of " + Quoted(w[0]), std::to_string(count));
}

// Reported since the last `mark`: delivered in the foreground (opened false) or opened by the person.
void ExpectReported(ScenarioContext& ctx, const Words& w, bool opened) {
    const char* what = opened ? "opened" : "delivered";
    if (!OneTag(ctx, w, opened ? "expect notification-opened TAG" : "expect notification-delivered TAG")) return;
    int seen = 0;
    for (size_t i = ReportedMark(); i < ReportedList().size(); ++i)
        if (ReportedList()[i].tag == w[0] && ReportedList()[i].opened == opened) ++seen;
    ctx.Expect(seen > 0, "notification " + Quoted(w[0]) + " reported " + what, "none");
}

[[maybe_unused]] const bool registered = [] {
    ScenarioCommands::Register("notify open", Open);
    ScenarioCommands::Register("notify deliver", Deliver);
    ScenarioCommands::Register("notify initialize", Initialize);
    ScenarioCommands::Register("notify schedule", Schedule);
    ScenarioCommands::Register("notify startup", Startup);
    ScenarioCommands::Register("notify cancel-reminders", CancelReminders);
    ScenarioCommands::Register("expect notification", ExpectNotification);
    ScenarioCommands::Register("expect no-notification", ExpectNoNotification);
    ScenarioCommands::Register("expect notification-count", ExpectCount);
    ScenarioCommands::Register("expect notification-delivered",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectReported(c, w, false); });
    ScenarioCommands::Register("expect notification-opened",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectReported(c, w, true); });
    ScenarioCommands::RegisterMarkHook([](ScenarioContext&) { ReportedMark() = ReportedList().size(); });

    // Every run gets a notification service of its own data folder and settings, created before
    // the start scene, so what came due while the app was away is in the tray from the first frame.
    RunExtension extension;
    extension.name = "notifications";
    extension.start = [](HostRun&) {
        platform::LocalNotifications::ResetInstance();
        ReportedList().clear();
        ReportedMark() = 0;
        Service();
        return true;
    };
    // Reports raised on a later frame reach the listener even when the service was created anew.
    extension.afterFrame = [](HostRun&) { Service(); };
    extension.finish = [](HostRun&) {
        platform::ServiceWorker::WaitIdle();
        StartupModule().reset();
        platform::LocalNotifications::ResetInstance();
    };
    HostRun::RegisterExtension(std::move(extension));
    return true;
}();

}  // namespace
}  // namespace host
