// Scenario commands for the remote services stand-ins: what the remote configuration service
// serves and how it behaves, the social SDK's start, pushed messages, the app's own start-up of
// remote configuration, and expectations on analytics and social events (docs/scenarios.md,
// section "Remote services").
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/AppLauncher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "app/services/FirebaseModule.h"
#include "engine/core/Log.h"
#include "host/run/HostRun.h"
#include "host/scenario/ScenarioContext.h"
#include "host/scenario/ScenarioRegistry.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/notifications/DesktopCloudMessaging.h"
#include "platform/remoteconfig/DesktopRemoteServicesApp.h"
#include "platform/analytics/DesktopSocialSdk.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/ServiceWorker.h"

namespace host {
namespace {

using Words = std::vector<std::string>;

// What the remote commands keep for one run: the start-up that `remote start` runs, and where each
// event log stood at the last `mark`. The run owns it; the module goes before the stand-ins do.
struct RemoteScenario : RunPart {
    // Null until `remote start` fills it. RemoteStart takes a non-null pointer as "already ran",
    // and StartUp prefers it to the launcher's module.
    std::unique_ptr<app::FirebaseModule> module;
    // Both marks are indexes into a log's records: the expectations look at records from that
    // index on. At 0, before the first `mark`, they look at the whole log.
    size_t analyticsMark = 0;
    size_t socialMark = 0;
};

RemoteScenario& Area(ScenarioContext& ctx) { return ctx.Run().Part<RemoteScenario>(); }

// Reads the single SECONDS word that several commands take. A wrong word count fails with the
// caller's usage text; on false the callers stop without adding a message, and out is not to be
// used.
bool Seconds(ScenarioContext& ctx, const Words& w, const char* usage, float& out) {
    if (w.size() != 1) {
        ctx.Fail(std::string("expected ") + usage);
        return false;
    }
    return ctx.ParseSeconds(w[0], out);
}

// ---- the remote configuration service ----

void RemoteSet(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2) return ctx.Fail("expected remote set KEY VALUE");
    // The value is the rest of the line after the key, so it may hold blanks: `remote set greeting
    // Hello there` stores "Hello there" under greeting.
    platform::RemoteConfigService::SetValue(w[0], ScenarioRegistry::RestAfter(rest, 1));
}

void RemoteFail(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected remote fail");
    platform::RemoteConfigService::SetFailing(true);
}

void RemoteOk(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected remote ok");
    // Undoes `remote fail`, `remote throttle` and `remote unavailable` together. A latency set by
    // `remote latency` is left as it is.
    platform::RemoteConfigService::SetFailing(false);
    platform::RemoteConfigService::ThrottleFor(0);
    platform::RemoteConfigService::ForceStatus(std::nullopt);
}

void RemoteThrottle(ScenarioContext& ctx, const Words& w, const std::string&) {
    float s = 0;
    if (Seconds(ctx, w, "remote throttle SECONDS", s)) platform::RemoteConfigService::ThrottleFor(s);
}

void RemoteLatency(ScenarioContext& ctx, const Words& w, const std::string&) {
    float s = 0;
    if (Seconds(ctx, w, "remote latency SECONDS", s)) platform::RemoteConfigService::SetLatency(s);
}

void RemoteUnavailable(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() > 1) return ctx.Fail("expected remote unavailable [STATUS]");
    // The status used when the line names none; ParseStatus replaces it when there is a word.
    platform::DependencyStatus status = platform::DependencyStatus::UnavailableOther;
    // Available is a status that can be parsed but is refused here, since forcing it would
    // contradict the command. The way back from a forced status is `remote ok`, which clears it.
    if (!w.empty() && (!platform::RemoteServicesApp::ParseStatus(w[0], status) ||
                       status == platform::DependencyStatus::Available))
        return ctx.Fail("expected a dependency status such as UnavailableMissing or UnavailableUpdateRequired, got " +
                        Quoted(w[0]));
    platform::RemoteConfigService::ForceStatus(status);
}

// ---- the app's start-up and reads ----

void RemoteStart(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected remote start");
    std::unique_ptr<app::FirebaseModule>& module = Area(ctx).module;
    // The module stays in place after its start-up has ended or failed, so a second `remote start`
    // in the same run fails in either case.
    if (module) return ctx.Fail("the remote configuration start-up runs once per run");
    module = std::make_unique<app::FirebaseModule>();
    // No frames are stepped here. The script goes on at once, and `remote wait` is the command
    // that lets the start-up run to its end.
    module->InitializeFirebase();
}

// The start-up this script started, else the launcher's (the app started it on its run mode).
const app::FirebaseModule* StartUp(ScenarioContext& ctx) {
    // A module started by the script wins even when the launcher has one too, so `remote wait` and
    // `expect remote-state` then speak of the script's own.
    if (const app::FirebaseModule* own = Area(ctx).module.get()) return own;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::SceneObject* object = scenes ? scenes->FindObject("AppLauncher") : nullptr;
    const app::AppLauncher* launcher = object ? object->GetComponent<app::AppLauncher>() : nullptr;
    // The launcher's module counts only once its setup is in progress or complete. Before that the
    // result is null, as it is with no scene manager, object or component, and callers must check
    // for it.
    return launcher && (launcher->IsSetupInProgress() || launcher->IsSetupComplete()) ? launcher->GetFirebaseModule() : nullptr;
}

void RemoteWait(ScenarioContext& ctx, const Words& w, const std::string&) {
    // Used when the line gives no time; the "30" in the message below must be kept equal to it.
    float limit = 30;
    if (!w.empty() && !Seconds(ctx, w, "remote wait [SECONDS]", limit)) return;
    const app::FirebaseModule* module = StartUp(ctx);
    if (!module) return ctx.Fail("remote wait needs remote start first (or the app's start-up on the application run mode)");
    const double frame = ctx.Run().FrameTime();
    // The cast drops a part frame and the added one makes up for it: 1 second at 0.3 seconds a
    // frame is 3.33, cut to 3, plus 1 gives 4 frames, so the limit is never cut short.
    long frames = static_cast<long>(limit / frame) + 1;
    // The flags are tested before each step, so a start-up that has already ended costs no frame.
    // A run that has quit ends the wait early.
    for (long i = 0; i < frames && !module->IsInitialized && !module->IsInitError && !ctx.Run().HasQuit(); ++i)
        ctx.StepFrames(1);
    // Background work is waited for before the flags are read for the verdict.
    platform::ServiceWorker::WaitIdle();
    // The error flag is tested first, so a module with both flags set is reported as failed.
    std::string got = module->IsInitError ? "the start-up failed" : module->IsInitialized ? "finished" : "still running";
    std::string within = w.empty() ? std::string("30") : w[0];
    // A failed start-up also counts as ended and passes here. A script that needs success must
    // follow with `expect remote-state initialized`.
    ctx.Expect(module->IsInitialized || module->IsInitError,
               "the remote configuration start-up to end within " + within + " seconds", got);
}

void ExpectRemoteState(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 1 || (w[0] != "initialized" && w[0] != "error" && w[0] != "running"))
        return ctx.Fail("expected expect remote-state initialized|error|running");
    const app::FirebaseModule* module = StartUp(ctx);
    // "not started" is none of the accepted words, so without a module the expectation fails
    // whichever state was asked for, "running" included.
    std::string got = !module ? "not started" : module->IsInitError ? "error" : module->IsInitialized ? "initialized" : "running";
    ctx.Expect(got == w[0], "remote configuration start-up " + w[0], got);
}

void ExpectRemote(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.empty()) return ctx.Fail("expected expect remote KEY VALUE");
    std::string want = ScenarioRegistry::RestAfter(rest, 1);
    // The value is read from the client, not from the service that `remote set` writes to, so it
    // shows what the client currently holds.
    platform::ConfigValue v = platform::RemoteConfigClient::Instance().GetValue(w[0]);
    ctx.Expect(v.StringValue() == want, w[0] + " reads " + Quoted(want), Quoted(v.StringValue()));
}

// Gives the words that scripts use for a value's source. Static is called "none", and the return
// after the switch covers a value outside the listed ones.
const char* SourceName(platform::ValueSource s) {
    switch (s) {
        case platform::ValueSource::Remote: return "remote";
        case platform::ValueSource::Default: return "default";
        case platform::ValueSource::Static: return "none";
    }
    return "none";
}

void ExpectRemoteSource(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2 || (w[1] != "remote" && w[1] != "default" && w[1] != "none"))
        return ctx.Fail("expected expect remote-source KEY remote|default|none");
    platform::ConfigValue v = platform::RemoteConfigClient::Instance().GetValue(w[0]);
    // SourceName returns a C string, but the other side is a std::string, so this compares text
    // and not pointers.
    ctx.Expect(SourceName(v.Source()) == w[1], w[0] + " from " + w[1], SourceName(v.Source()));
}

// ---- social SDK and messaging ----

void SocialDelay(ScenarioContext& ctx, const Words& w, const std::string&) {
    float s = 0;
    if (Seconds(ctx, w, "social delay SECONDS", s)) platform::DesktopSocialSdk::Get().SetInitDelay(s);
}

void SocialFail(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (!w.empty()) return ctx.Fail("expected social fail");
    platform::DesktopSocialSdk::Get().SetFailInit(true);
}

void Push(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2) return ctx.Fail("expected push FROM TEXT");
    // The first word is the sender, and the text is everything after it, blanks included.
    platform::DesktopCloudMessaging::Get().Push(w[0], ScenarioRegistry::RestAfter(rest, 1));
}

// ---- event expectations ----

struct Wanted {
    // One parameter that an event must carry, as parsed from KEY=VALUE or KEY=#N.
    std::string key;
    // Keeps the text as written, with the leading # of an integer, so that failure messages repeat
    // the script's own form.
    std::string value;
    // Decides which comparison Matches makes: number when true, value when false.
    bool integer = false;
    long number = 0;
};

// Null for an unknown service name. The expectations use that as their check of the word, and must
// make it before CallOf and MarkOf, which treat every name but "analytics" as the social service.
const platform::EventLog* LogOf(const std::string& service) {
    if (service == "analytics") return &platform::DesktopAnalyticsClient::Get().Events();
    if (service == "social") return &platform::DesktopSocialSdk::Get().Events();
    return nullptr;
}

// The call name under which a service's log records its events. The expectations compare it as
// well as the event name, so records of other calls in the same log are passed over.
const char* CallOf(const std::string& service) { return service == "analytics" ? "LogEvent" : "LogAppEvent"; }

size_t MarkOf(ScenarioContext& ctx, const std::string& service) {
    const RemoteScenario& area = Area(ctx);
    return service == "analytics" ? area.analyticsMark : area.socialMark;
}

// Parses the words from index from to the end. On false the failure stands for the whole line, and
// out may hold the parameters parsed before the bad one.
bool ParseWanted(ScenarioContext& ctx, const Words& w, size_t from, std::vector<Wanted>& out) {
    for (size_t i = from; i < w.size(); ++i) {
        // Splits at the first equals sign, so the value may hold more of them: `q=a=b` gives key q
        // and value a=b. An empty key is refused, while `q=` asks for an empty text.
        size_t eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            ctx.Fail("expected a parameter KEY=VALUE or KEY=#N, got " + Quoted(w[i]));
            return false;
        }
        Wanted p;
        p.key = w[i].substr(0, eq);
        p.value = w[i].substr(eq + 1);
        // A leading # always means an integer, so a text value that begins with # cannot be asked
        // for.
        if (!p.value.empty() && p.value[0] == '#') {
            p.integer = true;
            if (!ctx.ParseInt(p.value.substr(1), "an integer after #", p.number)) return false;
        }
        out.push_back(std::move(p));
    }
    return true;
}

// True when the record has each wanted parameter with the same type and value. Further parameters
// in the record are ignored, and an empty list matches any record.
bool Matches(const platform::EventRecord& r, const std::vector<Wanted>& wanted) {
    for (const Wanted& p : wanted) {
        const platform::EventValue* v = r.Parameters.Find(p.key);
        if (!v) return false;
        // The type matters as much as the value: `level=7` matches only the text "7", and
        // `level=#7` only the integer 7, because get_if gives null for another type.
        if (p.integer) {
            const int32_t* n = std::get_if<int32_t>(v);
            if (!n || *n != p.number) return false;
        } else {
            const std::string* s = std::get_if<std::string>(v);
            if (!s || *s != p.value) return false;
        }
    }
    return true;
}

// Writes integers with # and texts bare, as a script would, for example {level=#7, mode=easy}
// after the name, so a failure message can be compared with the line directly.
std::string Describe(const platform::EventRecord& r) {
    std::string s = Quoted(r.Name) + " {";
    bool first = true;
    for (const auto& [key, value] : r.Parameters.Items()) {
        s += (first ? "" : ", ") + key + "=";
        first = false;
        // What is not an int32_t is taken to be text; std::get would throw on a third kind of
        // value, so a new kind needs a branch here.
        if (const int32_t* n = std::get_if<int32_t>(&value)) s += "#" + std::to_string(*n);
        else s += std::get<std::string>(value);
    }
    return s + "}";
}

// The events of that name since the last mark, described, for a failure message.
std::string Seen(const platform::EventLog& log, size_t from, const char* call, const std::string& name) {
    std::string got;
    for (size_t i = from; i < log.Records().size(); ++i) {
        const auto& r = log.Records()[i];
        if (r.Call != call || r.Name != name) continue;
        got += (got.empty() ? "" : "; ") + Describe(r);
    }
    // ExpectNoEvent recognises an empty result by the leading "no " of this text, so the two must
    // be changed together.
    return got.empty() ? "no " + Quoted(name) + " event" : got;
}

void ExpectEvent(ScenarioContext& ctx, const Words& w, const std::string&) {
    // The LogOf test also guards the dereference of its result below, which would otherwise be of
    // a null pointer for an unknown service.
    if (w.size() < 2 || !LogOf(w[0])) return ctx.Fail("expected expect event analytics|social NAME [KEY=VALUE ...]");
    std::vector<Wanted> wanted;
    // Parameters start at word 2, after the service and the event name.
    if (!ParseWanted(ctx, w, 2, wanted)) return;
    const platform::EventLog& log = *LogOf(w[0]);
    const char* call = CallOf(w[0]);
    size_t from = MarkOf(ctx, w[0]);
    bool found = false;
    // One matching record is enough, so the search stops at the first.
    for (size_t i = from; i < log.Records().size() && !found; ++i) {
        const auto& r = log.Records()[i];
        found = r.Call == call && r.Name == w[1] && Matches(r, wanted);
    }
    std::string expected = w[0] + " event " + Quoted(w[1]);
    for (const Wanted& p : wanted) expected += " " + p.key + "=" + p.value;
    // On failure the reader gets every event of that name since the mark, with its parameters,
    // which shows whether the event was missing or just carried other values.
    ctx.Expect(found, expected, Seen(log, from, call, w[1]));
}

void ExpectNoEvent(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() != 2 || !LogOf(w[0])) return ctx.Fail("expected expect no-event analytics|social NAME");
    const platform::EventLog& log = *LogOf(w[0]);
    const char* call = CallOf(w[0]);
    size_t from = MarkOf(ctx, w[0]);
    std::string seen = Seen(log, from, call, w[1]);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with "no ", the form Seen gives when it found nothing.
    bool none = seen.rfind("no ", 0) == 0;
    ctx.Expect(none, "no " + w[0] + " event " + Quoted(w[1]), none ? "none" : seen);
}

void ExpectEventCount(ScenarioContext& ctx, const Words& w, const std::string&) {
    long want = 0;
    if (w.size() != 3 || !LogOf(w[0])) return ctx.Fail("expected expect event-count analytics|social NAME N");
    if (!ctx.ParseInt(w[2], "a count", want)) return;
    const platform::EventLog& log = *LogOf(w[0]);
    const char* call = CallOf(w[0]);
    long got = 0;
    // Counts by call and name alone; parameters play no part.
    for (size_t i = MarkOf(ctx, w[0]); i < log.Records().size(); ++i)
        if (log.Records()[i].Call == call && log.Records()[i].Name == w[1]) ++got;
    ctx.Expect(got == want, std::to_string(want) + " " + w[0] + " events " + Quoted(w[1]), std::to_string(got));
}

// The named events were sent in this order; others may come between them.
void ExpectEventOrder(ScenarioContext& ctx, const Words& w, const std::string&) {
    if (w.size() < 3 || !LogOf(w[0])) return ctx.Fail("expected expect event-order analytics|social NAME NAME ...");
    const platform::EventLog& log = *LogOf(w[0]);
    const char* call = CallOf(w[0]);
    // Index in w of the name still awaited; word 0 is the service. For names A B and a log of A C
    // B, it goes from 1 to 2, stays at C, then reaches 3, the size of w, and passes. A log of B A
    // ends at 2 and fails.
    size_t next = 1;
    std::string sent;
    for (size_t i = MarkOf(ctx, w[0]); i < log.Records().size(); ++i) {
        const auto& r = log.Records()[i];
        if (r.Call != call) continue;
        // Collects all events of the service since the mark, not just the wanted ones, so a
        // failure shows the real order.
        sent += (sent.empty() ? "" : " ") + r.Name;
        // The bound is needed because the log may go on after the last name was found. One record
        // advances one step at most, so a name listed twice needs two events.
        if (next < w.size() && r.Name == w[next]) ++next;
    }
    std::string wanted;
    for (size_t i = 1; i < w.size(); ++i) wanted += (i > 1 ? " " : "") + w[i];
    ctx.Expect(next == w.size(), w[0] + " events in the order " + wanted, sent.empty() ? std::string("none") : sent);
}

void ExpectProperty(ScenarioContext& ctx, const Words& w, const std::string& rest) {
    if (w.size() < 2 || w[0] != "analytics") return ctx.Fail("expected expect property analytics NAME VALUE");
    // Skips the service and the property name; the value may hold blanks.
    std::string want = ScenarioRegistry::RestAfter(rest, 2);
    auto value = platform::DesktopAnalyticsClient::Get().UserProperty(w[1]);
    // A property that was never set fails even when the wanted text is empty, and is reported as
    // "not set" rather than as an empty value.
    ctx.Expect(value && *value == want, "user property " + w[1] + " = " + Quoted(want),
               value ? Quoted(*value) : "not set");
}

// Stores the current log lengths, so the next record of each log is the first one after the mark.
// This holds as long as the logs only grow.
void OnMark(ScenarioContext& ctx) {
    RemoteScenario& area = Area(ctx);
    area.analyticsMark = platform::DesktopAnalyticsClient::Get().Events().Records().size();
    area.socialMark = platform::DesktopSocialSdk::Get().Events().Records().size();
}

// Runs the registrations during static initialisation, so what they call must not depend on other
// files having been initialised first.
[[maybe_unused]] const bool registered = [] {
    ScenarioRegistry::Register("remote set", RemoteSet);
    ScenarioRegistry::Register("remote fail", RemoteFail);
    ScenarioRegistry::Register("remote ok", RemoteOk);
    ScenarioRegistry::Register("remote throttle", RemoteThrottle);
    ScenarioRegistry::Register("remote latency", RemoteLatency);
    ScenarioRegistry::Register("remote unavailable", RemoteUnavailable);
    ScenarioRegistry::Register("remote start", RemoteStart);
    ScenarioRegistry::Register("remote wait", RemoteWait);
    ScenarioRegistry::Register("social delay", SocialDelay);
    ScenarioRegistry::Register("social fail", SocialFail);
    ScenarioRegistry::Register("push", Push);
    ScenarioRegistry::Register("expect event", ExpectEvent);
    ScenarioRegistry::Register("expect no-event", ExpectNoEvent);
    ScenarioRegistry::Register("expect event-count", ExpectEventCount);
    ScenarioRegistry::Register("expect event-order", ExpectEventOrder);
    ScenarioRegistry::Register("expect property", ExpectProperty);
    ScenarioRegistry::Register("expect remote", ExpectRemote);
    ScenarioRegistry::Register("expect remote-source", ExpectRemoteSource);
    ScenarioRegistry::Register("expect remote-state", ExpectRemoteState);
    ScenarioRegistry::RegisterMarkHook(OnMark);
    // Makes the part that Area looks up in the run; the commands that use the module or the marks
    // depend on it.
    HostRun::RegisterExtension({"remote scenario", [](HostRun&) { return std::make_unique<RemoteScenario>(); }});
    return true;
}();

}  // namespace
}  // namespace host
