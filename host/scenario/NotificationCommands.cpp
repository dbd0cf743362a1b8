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
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/notifications/DurationText.h"
#include "platform/ServiceWorker.h"

namespace host {
namespace {

using Words = std::vector<std::string>;
using platform::DesktopLocalNotifications;

// What the notification commands keep for one run: what the service reported to the app
// (delivered in the foreground or opened) and where that list stood at the last `mark`, and the
// start-up `notify startup` runs. The run owns it; it listens to the run's service from before the
// start scene, so what came due while the app was away is in the tray from the first frame.
class NotificationScenario : public RunPart {
public:
    struct Reported {
        std::string tag;
        bool opened = false;
    };

    NotificationScenario() {
        DesktopLocalNotifications::Current().NotificationOpened().Add(this, &NotificationScenario::OnNotification);
    }
    ~NotificationScenario() override {
        DesktopLocalNotifications::Current().NotificationOpened().Remove(this, &NotificationScenario::OnNotification);
    }
    void Finish(HostRun&) override {
        platform::ServiceWorker::WaitIdle();
        module.reset();
    }

    std::vector<Reported> reported;
    size_t mark = 0;
    std::unique_ptr<app::FirebaseModule> module;

private:
    void OnNotification(const platform::LocalNotification& n) {
        const std::string* tag = n.Content.UserInfoText("tag");
        reported.push_back({tag ? *tag : std::string(), n.Opened});
    }
};

NotificationScenario& Area(ScenarioContext& ctx) { return ctx.Run().Part<NotificationScenario>(); }
DesktopLocalNotifications& Service() { return DesktopLocalNotifications::Current(); }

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
void Startup(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected notify startup");
    std::unique_ptr<app::FirebaseModule>& module = Area(ctx).module;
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
    if (!ctx.ParseCount(w[1], "a count of notifications", n)) return;
    long count = 0;
    for (const auto& p : Service().Pending()) count += p.Content.Category == w[0];
    ctx.Expect(count == n, std::to_string(n) + " pending notifications of " + Quoted(w[0]), std::to_string(count));
}

// Reported since the last `mark`: delivered in the foreground (opened false) or opened by the person.
void ExpectReported(ScenarioContext& ctx, const Words& w, bool opened) {
    const char* what = opened ? "opened" : "delivered";
    if (!OneTag(ctx, w, opened ? "expect notification-opened TAG" : "expect notification-delivered TAG")) return;
    const NotificationScenario& area = Area(ctx);
    int seen = 0;
    for (size_t i = area.mark; i < area.reported.size(); ++i)
        if (area.reported[i].tag == w[0] && area.reported[i].opened == opened) ++seen;
    ctx.Expect(seen > 0, "notification " + Quoted(w[0]) + " reported " + what, "none");
}

[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("notify open", Open);
    ScenarioRegistry::Register("notify deliver", Deliver);
    ScenarioRegistry::Register("notify initialize", Initialize);
    ScenarioRegistry::Register("notify schedule", Schedule);
    ScenarioRegistry::Register("notify startup", Startup);
    ScenarioRegistry::Register("notify cancel-reminders", CancelReminders);
    ScenarioRegistry::Register("expect notification", ExpectNotification);
    ScenarioRegistry::Register("expect no-notification", ExpectNoNotification);
    ScenarioRegistry::Register("expect notification-count", ExpectCount);
    ScenarioRegistry::Register("expect notification-delivered",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectReported(c, w, false); });
    ScenarioRegistry::Register("expect notification-opened",
                               [](ScenarioContext& c, const Words& w, const std::string&) { ExpectReported(c, w, true); });
    ScenarioRegistry::RegisterMarkHook([](ScenarioContext& ctx) { Area(ctx).mark = Area(ctx).reported.size(); });
    HostRun::RegisterExtension({"notifications", [](HostRun&) { return std::make_unique<NotificationScenario>(); }});
    return true;
}();

}  // namespace
}  // namespace host
