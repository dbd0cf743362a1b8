// The remote services start-up as the launcher runs it: dependency check, defaults, fetch and
// activation, against the desktop stand-ins.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "app/services/Constants.h"
#include "app/services/FirebaseModule.h"
#include "app/core/Globals.h"
#include "platform/analytics/DesktopAnalyticsClient.h"
#include "platform/remoteconfig/DesktopRemoteConfigClient.h"
#include "platform/remoteconfig/DesktopRemoteServicesApp.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

using app::Constants;
using app::FirebaseModule;
using nlohmann::json;
using testing_services::ServiceStandIns;
using testing_support::TestEngine;

namespace {

// Which thread wrote each log line.
class ThreadLogSink : public engine::LogSink {
public:
    // The sink registers itself for its whole lifetime and removes itself in the destructor, so
    // the log is not left holding a pointer to a dead object.
    ThreadLogSink() { engine::Log::AddSink(this); }
    ~ThreadLogSink() override { engine::Log::RemoveSink(this); }
    // Runs on whichever thread is logging, which is what makes the recorded id meaningful. The
    // lock is needed because the main thread and the worker can both write.
    void Write(const engine::LogLine& line) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(line.text, std::this_thread::get_id());
    }
    // Gives the thread of the first line whose whole text matches. A line that was not logged
    // gives nullopt, which compares unequal to every thread id, so a check for "another thread"
    // also needs proof that the line exists.
    std::optional<std::thread::id> ThreadOf(const std::string& text) const {
        std::lock_guard lock(mutex);
        for (const auto& [t, id] : lines)
            if (t == text) return id;
        return std::nullopt;
    }

private:
    // Mutable so that the const lookup can lock it too.
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> lines;
};

// Frames until either flag is set, as the launcher polls them.
bool AwaitFlags(TestEngine& t, const FirebaseModule& m, int maxFrames = 600) {
    // Each round steps one frame and then waits for the worker to run dry, so the result depends
    // on frames and not on how fast the real thread happens to be. Reaching maxFrames with neither
    // flag set returns false.
    for (int i = 0; i < maxFrames && !m.IsInitialized && !m.IsInitError; ++i) {
        t.Frames(1);
        platform::ServiceWorker::WaitIdle();
    }
    return m.IsInitialized || m.IsInitError;
}

std::vector<std::string> Texts(const engine::CaptureLogSink& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines()) out.push_back(l.text);
    return out;
}

// The lines are copied into the caller's vector because the returned pointer points into it. It
// stays good as long as keep lives and is not changed; nullptr means no line has exactly this
// text.
const engine::LogLine* Find(const engine::CaptureLogSink& log, const std::string& text, std::vector<engine::LogLine>& keep) {
    keep = log.Lines();
    for (const auto& l : keep)
        if (l.text == text) return &l;
    return nullptr;
}

platform::DesktopRemoteConfigClient& Client() { return platform::DesktopRemoteConfigClient::Get(); }

}  // namespace

// Follows one successful start-up through its stages: the synchronous part, the time when defaults
// answer, and the served values after completion.
TEST(FirebaseModule, StartUpInOrderDefaultsFirstRemoteValuesAfterCompletion) {
    TestEngine t;
    // The half second of latency keeps the fetch open over many frames, which gives the loop below
    // time to see the defaults. The click limit is served as the text "7" and read back as the
    // number 7.
    ServiceStandIns s(nlohmann::json{{"remote",
                        {{"values", {{"detail_layout", "layout_native_mid"}, {"s_max_ad_clicks", "7"}}},
                         {"latencySeconds", 0.5}}}});
    // Declared after the engine, so it is destroyed, and taken off the log, before the engine
    // goes.
    ThreadLogSink threads;
    FirebaseModule m;
    m.InitializeFirebase();
    // Straight after the call, with no frame stepped, the log holds just these two lines and the
    // flag is still down.
    EXPECT_EQ(Texts(t.Log()), (std::vector<std::string>{"InitializeFirebase()", "InitializeFirebase - Setup task"}));
    EXPECT_FALSE(m.IsInitialized);

    bool sawDefault = false;
    // Written out instead of using AwaitFlags because the configuration has to be inspected
    // between frames, before the completion flag goes up.
    for (int i = 0; i < 600 && !m.IsInitialized; ++i) {
        t.Frames(1);
        platform::ServiceWorker::WaitIdle();
        // Everything the worker does is done here; only a main-thread frame completes the start-up.
        if (!m.IsInitialized && Client().HasDefaults()) {
            sawDefault = true;
            EXPECT_EQ(Client().GetValue(Constants::RC_DETAIL_LAYOUT).StringValue(), "layout_native_bottom");
            EXPECT_EQ(Client().GetValue(Constants::RC_SESSION_MAX_AD_CLICKS).LongValue(), 3);
        }
    }
    ASSERT_TRUE(m.IsInitialized);
    EXPECT_FALSE(m.IsInitError);
    // Without this the default checks inside the loop could be skipped entirely and the test would
    // still pass.
    EXPECT_TRUE(sawDefault);
    EXPECT_EQ(Client().GetValue(Constants::RC_DETAIL_LAYOUT).StringValue(), "layout_native_mid");
    EXPECT_EQ(Client().GetValue(Constants::RC_SESSION_MAX_AD_CLICKS).LongValue(), 7);
    EXPECT_TRUE(Client().GetValue(Constants::RC_NATIVE_HOME_ENABLED).BooleanValue());  // default, not served

    const std::vector<std::string> expected = {"InitializeFirebase()", "InitializeFirebase - Setup task",
                                               "InitializeFirebase() - Done",
                                               "InitializeFirebaseComponents() - Done"};
    // Keeps lines that begin with "Initialize" or mention "Fetch" and ignores the rest. A reported
    // fetch problem would therefore appear as an extra entry and break the comparison.
    std::vector<std::string> startUp;
    for (const auto& text : Texts(t.Log()))
        if (text.rfind("Initialize", 0) == 0 || text.find("Fetch") != std::string::npos) startUp.push_back(text);
    EXPECT_EQ(startUp, expected);

    const auto main = std::this_thread::get_id();
    EXPECT_EQ(threads.ThreadOf("InitializeFirebase()"), main);
    // The list comparison above has already shown that this line was logged, so a different id
    // here means a different thread and not a missing line.
    EXPECT_NE(threads.ThreadOf("InitializeFirebase() - Done"), main);  // a continuation on the worker
    EXPECT_EQ(threads.ThreadOf("InitializeFirebaseComponents() - Done"), main);
}

// The check itself succeeds but answers that the services cannot be used. Each status must appear
// by name in the error line, and the start-up must stop before defaults and fetch.
TEST(FirebaseModule, UnavailableDependenciesEndInInitErrorWithoutDefaults) {
    for (const char* status : {"UnavailableMissing", "UnavailableUpdateRequired", "UnavailableDisabled"}) {
        SCOPED_TRACE(status);
        TestEngine t;
        ServiceStandIns s(nlohmann::json{{"remote", {{"dependencies", status}, {"values", {{"detail_layout", "layout_native_mid"}}}}}});
        FirebaseModule m;
        m.InitializeFirebase();
        ASSERT_TRUE(AwaitFlags(t, m));
        // Thirty frames beyond the error give a late continuation the chance to set IsInitialized
        // or install defaults by mistake.
        t.Frames(30);
        EXPECT_TRUE(m.IsInitError);
        EXPECT_FALSE(m.IsInitialized);
        std::vector<engine::LogLine> keep;
        const engine::LogLine* line = Find(t.Log(), std::string("Could not resolve all Firebase dependencies: ") + status, keep);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->level, engine::LogLevel::Error);
        EXPECT_FALSE(t.Log().Contains("InitializeFirebase() - Done"));
        // "Fail" belongs to a check that broke, not to one that answered with a bad status; the
        // next test covers the other side.
        EXPECT_FALSE(t.Log().Contains("InitializeFirebase - Fail"));
        EXPECT_FALSE(Client().HasDefaults());
        // Without defaults the client's own static values answer.
        EXPECT_FALSE(Client().GetValue(Constants::RC_NATIVE_HOME_ENABLED).BooleanValue());
        EXPECT_EQ(Client().GetValue(Constants::RC_DETAIL_LAYOUT).StringValue(), "");
        // No request reached the service, so the fetch was not even begun.
        EXPECT_EQ(Client().ServiceRequests(), 0);
    }
}

// Here the check task itself faults and no status comes back. It ends in the same IsInitError
// flag, but through the "Fail" line and without the dependency message.
TEST(FirebaseModule, AFaultedDependencyCheckFails) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"remote", {{"dependencyCheckFails", true}}}});
    FirebaseModule m;
    m.InitializeFirebase();
    ASSERT_TRUE(AwaitFlags(t, m));
    EXPECT_TRUE(m.IsInitError);
    EXPECT_FALSE(m.IsInitialized);
    EXPECT_TRUE(t.Log().Contains("InitializeFirebase - Fail"));
    EXPECT_FALSE(t.Log().Contains("Could not resolve all Firebase dependencies"));
    EXPECT_FALSE(Client().HasDefaults());
}

// A fetch that fails, is throttled or times out does not count as a start-up error: IsInitialized
// goes up and the defaults stay in force. The missing "InitializeFirebaseComponents() - Done" line
// is what tells these runs from a full success.
TEST(FirebaseModule, FetchOutcomesAreLoggedAndTheStartUpStillFinishes) {
    struct Case {
        const char* name;
        json remote;
        bool failing;
        double throttle;
        std::vector<std::string> lines;  // after "InitializeFirebase() - Done", in order
    };
    // Throttling for 300 seconds from 09:00:00 gives the 09:05:00 in the message. The pending case
    // pairs a latency of 5 seconds with a timeout of 1, so the wait is cancelled while the fetch
    // is still running.
    const Case cases[] = {
        {"failed", json::object(), true, 0, {"RConfig task error", "Fetch failed for unknown reason"}},
        {"throttled", json::object(), false, 300, {"RConfig task error", "Fetch throttled until 2026-12-21T09:05:00"}},
        {"pending", {{"latencySeconds", 5}, {"fetchTimeoutSeconds", 1}}, false, 0,
         {"RConfig task canceled", "Latest Fetch call still pending."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        json remote = c.remote;
        // The service has a different layout ready in every case, so reading the default at the
        // end proves that nothing was activated.
        remote["values"] = {{"detail_layout", "layout_native_mid"}};
        ServiceStandIns s(nlohmann::json{{"remote", remote}});
        // The failure or throttle is set before InitializeFirebase so that the first fetch already
        // meets it.
        if (c.failing) platform::RemoteConfigService::SetFailing(true);
        if (c.throttle > 0) platform::RemoteConfigService::ThrottleFor(c.throttle);
        FirebaseModule m;
        m.InitializeFirebase();
        ASSERT_TRUE(AwaitFlags(t, m));
        EXPECT_TRUE(m.IsInitialized);
        EXPECT_FALSE(m.IsInitError);
        int at = t.Log().IndexOf("InitializeFirebase() - Done");
        ASSERT_GE(at, 0);
        for (const auto& line : c.lines) {
            // Each search starts one past the previous hit, so the lines must come in the listed
            // order and not merely be present.
            int next = t.Log().IndexOf(line, at + 1);
            EXPECT_GT(next, at) << line;
            at = next;
        }
        EXPECT_FALSE(t.Log().Contains("InitializeFirebaseComponents() - Done"));
        EXPECT_EQ(Client().GetValue(Constants::RC_DETAIL_LAYOUT).StringValue(), "layout_native_bottom");
    }
}

// The inner block ends the module's life after two frames, while continuations of its start-up are
// still outstanding.
TEST(FirebaseModule, AModuleGoneBeforeItsContinuationsIsLeftAlone) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"remote", {{"latencySeconds", 0.2}}}});
    {
        FirebaseModule m;
        m.InitializeFirebase();
        t.Frames(2);
    }
    // One second is well beyond the 0.2 seconds of latency, so anything still aimed at the module
    // has had its turn before the log is checked.
    t.Seconds(1);
    platform::ServiceWorker::WaitIdle();
    EXPECT_FALSE(t.Log().Contains("InitializeFirebaseComponents() - Done"));
}

// The two calls are static and need no module; what opens the gate is the app handle in Globals.
// Calls made before it is set are dropped and not kept for later, which is why exactly two records
// follow the second pair.
TEST(FirebaseModule, ReminderDialogEventsAreSentOnlyWithTheAppHandle) {
    TestEngine t;
    ServiceStandIns s;
    auto& analytics = platform::DesktopAnalyticsClient::Get();
    FirebaseModule::LogRemindApplyWallpaperShowEvent();
    FirebaseModule::LogRemindApplyWallpaperClickOkEvent();
    EXPECT_TRUE(analytics.Events().Records().empty());

    app::Globals::SetFirebaseInstance(&platform::RemoteServicesApp::Instance());
    ASSERT_TRUE(app::Globals::IsFirebaseInitialized());
    FirebaseModule::LogRemindApplyWallpaperShowEvent();
    FirebaseModule::LogRemindApplyWallpaperClickOkEvent();
    ASSERT_EQ(analytics.Events().Records().size(), 2u);
    EXPECT_EQ(analytics.Events().Records()[0].Name, "remind_apply_wp_dlg_show");
    EXPECT_EQ(analytics.Events().Records()[1].Name, "remind_apply_wp_dlg_apply");
    EXPECT_TRUE(analytics.Events().Records()[0].Parameters.Empty());
}

// The first and last keys pin the order of the table, and the samples cover a bool of each value,
// integers and strings.
TEST(Constants, DefaultsInTableOrderWithTheirTypes) {
    const auto& d = Constants::RC_DEFAULTS;
    ASSERT_EQ(d.size(), 33u);
    EXPECT_EQ(d.front().first, "int_startup_enabled");
    EXPECT_EQ(d.back().first, "s_min_ad_click_time");
    // Throws on an unknown key because it returns a reference and has nothing to refer to; the
    // exception fails the test with the key's name.
    auto find = [&](const std::string& key) -> const platform::ConfigDefault& {
        for (const auto& [k, v] : d)
            if (k == key) return v;
        throw std::runtime_error("no default for " + key);
    };
    // std::get throws if the stored alternative is another type, so each of these lines checks the
    // type as well as the value.
    EXPECT_EQ(std::get<bool>(find("native_home_enabled")), true);
    EXPECT_EQ(std::get<bool>(find("int_home_enabled")), false);
    EXPECT_EQ(std::get<int32_t>(find("reminder_apply_wlp_seen_min")), 1000);
    EXPECT_EQ(std::get<int32_t>(find("reminder_apply_wlp_frequency")), 4);
    EXPECT_EQ(std::get<std::string>(find("native_detail_cta_color")), "#3662E9");
    EXPECT_EQ(std::get<std::string>(find("notifications_daily_system")), "firebase");
}

// The status changes after InitializeFirebase has returned but before any frame is stepped. The
// error must name the new status, so the answer is read when the check completes and not when it
// is requested.
TEST(FirebaseModule, AStatusForcedAfterTheCheckBeganStillDecidesIt) {
    TestEngine t;
    ServiceStandIns s;
    FirebaseModule m;
    m.InitializeFirebase();
    platform::RemoteConfigService::ForceStatus(platform::DependencyStatus::UnavailablePermission);
    ASSERT_TRUE(AwaitFlags(t, m));
    EXPECT_TRUE(m.IsInitError);
    EXPECT_TRUE(t.Log().Contains("Could not resolve all Firebase dependencies: UnavailablePermission"));
}
