// The desktop remote configuration client against its service: file, settings and HTTP sources,
// failures, throttling, slow answers and the cache in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "platform/remoteconfig/DesktopRemoteConfigClient.h"
#include "platform/remoteconfig/RemoteConfigSource.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/ServiceStandIns.h"
#include "tests/support/TestEngine.h"

using namespace platform;
using engine::Clock;
using engine::DateTime;
using nlohmann::json;
using testing_services::LoopbackHttpServer;
using testing_services::ServiceStandIns;
using testing_support::TempFolder;
using testing_support::TestEngine;

namespace {

// One default of each kind used here: boolean, integer and text. The tests read them back to tell
// a default from a served value.
const ConfigDefaults DEFAULTS = {
    {"flag", true}, {"count", int32_t{3}}, {"layout", std::string("layout_native_bottom")}};

// Runs engine frames until the task has ended or maxFrames have passed, so a fetch that never
// answers fails the test instead of hanging it. The result is false if the task is still open.
template <class T>
bool Await(TestEngine& t, const Task<T>& task, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !task.IsEnded(); ++i) t.Frames(1);
    // Waits for the worker even when the task has already ended, so the checks that follow don't
    // run beside leftover work. The state is read after the wait.
    ServiceWorker::WaitIdle();
    return task.IsEnded();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

DesktopRemoteConfigClient& Client() { return DesktopRemoteConfigClient::Get(); }

// Fetches and activates; returns the fetch task.
Task<> FetchAndActivate(TestEngine& t) {
    // The one-hour argument is the age up to which an earlier fetch may be reused; the clock times
    // set in the tests are chosen around it.
    Task<> fetch = Client().FetchAsync(std::chrono::hours(1));
    EXPECT_TRUE(Await(t, fetch));
    // Activates only after a success, so a failed fetch leaves the values in force untouched. The
    // fetch task is returned so that the caller can check how it ended.
    if (Client().Info().Status == LastFetchStatus::Success) Client().ActivateAsync();
    return fetch;
}

}  // namespace

TEST(RemoteConfigClient, DefaultsBeforeActivationRemoteValuesAfter) {
    TestEngine t;
    // "layout" and "flag" have defaults that differ from these served values, "extra" has no
    // default, and "count" is left out, so each way of combining the two sets is covered.
    ServiceStandIns s(nlohmann::json{{"remote", {{"values", {{"layout", "layout_native_mid"}, {"flag", "off"}, {"extra", 42}}}}}});
    Client().SetDefaultsAsync(DEFAULTS);

    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_bottom");
    EXPECT_EQ(Client().GetValue("layout").Source(), ValueSource::Default);
    EXPECT_TRUE(Client().GetValue("flag").BooleanValue());
    EXPECT_EQ(Client().GetValue("count").LongValue(), 3);
    ConfigValue none = Client().GetValue("no_such_key");
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.StringValue(), "");

    Task<> fetch = Client().FetchAsync(std::chrono::hours(1));
    // The status turns to Pending within the call, before a frame has run.
    EXPECT_EQ(Client().Info().Status, LastFetchStatus::Pending);
    ASSERT_TRUE(Await(t, fetch));
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(Client().Info().Status, LastFetchStatus::Success);
    // Fetched is not yet in force.
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_bottom");

    Task<bool> activate = Client().ActivateAsync();
    ASSERT_TRUE(Await(t, activate));
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
    EXPECT_EQ(Client().GetValue("layout").Source(), ValueSource::Remote);
    // The served "off" reads as false and wins over the default true.
    EXPECT_FALSE(Client().GetValue("flag").BooleanValue());
    EXPECT_EQ(Client().GetValue("extra").LongValue(), 42);
    EXPECT_EQ(Client().GetValue("count").LongValue(), 3);  // not served: the default stays
    EXPECT_FALSE(Client().ActivateAsync().Result());       // nothing new to activate
}

TEST(RemoteConfigClient, FailedFetchesKeepTheValuesInForce) {
    // One way for a fetch to fail, with the reason and the log text it must leave. The fields
    // `serviceFails` and `throttleSeconds` act on the service; the other failures come from the
    // `remote` settings alone.
    struct Case {
        const char* name;
        json remote;             // the "remote" settings ("values" when no source)
        bool serviceFails;       // the service answers with an error
        double throttleSeconds;  // the service throttles for that long
        FetchFailureReason reason;
        const char* logged;  // part of the client's warning
    };
    // Declared outside the loop so that the files named in the table exist for as long as the
    // cases read them.
    TempFolder files;
    WriteFile(files.File("broken.json"), "{\"layout\": ");
    WriteFile(files.File("list.json"), "[1, 2]");
    WriteFile(files.File("nested.json"), "{\"layout\": {\"a\": 1}}");
    // The file rows fail at successive stages: the file is absent, its text isn't JSON, the JSON
    // isn't an object, and a value inside the object is itself an object.
    const Case cases[] = {
        {"service error", json::object(), true, 0, FetchFailureReason::Error, "the service answered with an error"},
        {"missing file", {{"source", files.File("absent.json")}}, false, 0, FetchFailureReason::Error, "cannot read"},
        {"malformed JSON", {{"source", files.File("broken.json")}}, false, 0, FetchFailureReason::Error,
         "is not valid JSON"},
        {"not an object", {{"source", files.File("list.json")}}, false, 0, FetchFailureReason::Error,
         "is not a JSON object"},
        {"nested value", {{"source", files.File("nested.json")}}, false, 0, FetchFailureReason::Error,
         "is not a text, number or boolean"},
        {"throttled", json::object(), false, 90, FetchFailureReason::Throttled, "throttled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        ServiceStandIns s(nlohmann::json{{"remote", c.remote}});
        if (c.serviceFails) RemoteConfigService::SetFailing(true);
        if (c.throttleSeconds > 0) RemoteConfigService::ThrottleFor(c.throttleSeconds);
        Client().SetDefaultsAsync(DEFAULTS);
        Task<> fetch = Client().FetchAsync(std::chrono::hours(1));
        ASSERT_TRUE(Await(t, fetch));
        EXPECT_TRUE(fetch.IsFaulted());
        ConfigInfo info = Client().Info();
        EXPECT_EQ(info.Status, LastFetchStatus::Failure);
        EXPECT_EQ(info.FailureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            // The engine's clock starts at 09:00:00, and 90 seconds of throttling end at 09:01:30.
            EXPECT_EQ(info.ThrottledEndTime.ToString(), "2026-12-21T09:01:30");
        }
        EXPECT_TRUE(t.Log().Contains(c.logged)) << c.logged;
        // A failed fetch leaves nothing to activate, so the result is false and the default layout
        // stays.
        EXPECT_FALSE(Client().ActivateAsync().Result());
        EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_bottom");
    }
}

TEST(RemoteConfigClient, ActivatedValuesSurviveALaterFailedFetch) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"remote", {{"values", {{"layout", "layout_native_mid"}}}}}});
    Client().SetDefaultsAsync(DEFAULTS);
    FetchAndActivate(t);
    ASSERT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");

    // The values were fetched at 09:00 and may be reused for an hour. At 11:00 the client has to
    // ask the service, which is what lets the failure show.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 11, 0, 0));  // past the cache
    RemoteConfigService::SetFailing(true);
    Task<> fetch = FetchAndActivate(t);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(Client().Info().FailureReason, FetchFailureReason::Error);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
}

TEST(RemoteConfigClient, ThrottledUntilItsEndWithoutAskingTheServiceAgain) {
    TestEngine t;
    ServiceStandIns s(nlohmann::json{{"remote", {{"values", {{"layout", "layout_native_mid"}}}}}});
    RemoteConfigService::ThrottleFor(120);  // until 09:02:00
    FetchAndActivate(t);
    EXPECT_EQ(Client().Info().FailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Client().Info().ThrottledEndTime.ToString(), "2026-12-21T09:02:00");
    EXPECT_EQ(Client().ServiceRequests(), 1);

    // One minute before the throttle ends. The fetch must fail with the same reason while the
    // request count stays at 1.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 9, 1, 0));
    Task<> early = FetchAndActivate(t);
    EXPECT_TRUE(early.IsFaulted());
    EXPECT_EQ(Client().Info().FailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Client().ServiceRequests(), 1);  // refused by the client itself

    // One second after the end, so the second request goes out and succeeds.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 9, 2, 1));
    Task<> later = FetchAndActivate(t);
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(Client().ServiceRequests(), 2);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
}

TEST(RemoteConfigClient, ASlowServiceLeavesTheFetchPendingAndItsAnswerIsKept) {
    TestEngine t;
    // The service answers after 3 seconds but the fetch waits only 1, so the task ends well before
    // its answer arrives.
    ServiceStandIns s(nlohmann::json{{"remote", {{"values", {{"layout", "layout_native_mid"}}}, {"latencySeconds", 3}, {"fetchTimeoutSeconds", 1}}}});
    Client().SetDefaultsAsync(DEFAULTS);
    Task<> fetch = Client().FetchAsync(std::chrono::hours(1));
    // Just short of the 1 second limit; the next 0.2 seconds take the total to 1.1 and past it.
    t.Seconds(0.9);
    EXPECT_FALSE(fetch.IsEnded());
    t.Seconds(0.2);
    ServiceWorker::WaitIdle();
    EXPECT_TRUE(fetch.IsCanceled());
    // The task is cancelled but the request is not: the status stays Pending until the service
    // answers.
    EXPECT_EQ(Client().Info().Status, LastFetchStatus::Pending);
    EXPECT_TRUE(t.Log().Contains("the fetch is still pending"));

    // Brings the total to 3.1 seconds, past the 3 second latency. The late answer is stored and
    // changes the status, though nobody awaits it.
    t.Seconds(2.0);
    EXPECT_EQ(Client().Info().Status, LastFetchStatus::Success);
    EXPECT_TRUE(fetch.IsCanceled());  // a task ends once
    // A late answer follows the same rule as a prompt one: it isn't in force until it has been
    // activated.
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_bottom");
    EXPECT_TRUE(Client().ActivateAsync().Result());
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
}

TEST(RemoteConfigClient, OneHourCacheAcrossRunsOnOneDataFolder) {
    // Declared before the engine so that the folder is destroyed after it; the cache inside has to
    // survive the restarts below.
    TempFolder data, files;
    const std::string source = files.File("service.json");
    WriteFile(source, R"({"layout": "layout_native_mid"})");
    TestEngine t(data.Path());
    ServiceStandIns s(nlohmann::json{{"remote", {{"source", source}}}});

    Client().SetDefaultsAsync(DEFAULTS);
    FetchAndActivate(t);
    EXPECT_EQ(Client().ServiceRequests(), 1);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
    EXPECT_TRUE(std::filesystem::exists(Client().CachePath()));

    // The service changes; a run within the hour does not see it.
    WriteFile(source, R"({"layout": "layout_banner_bottom"})");
    // The restart makes a new client on the same folder. Its request count starts at zero again,
    // so what it knows of the last run comes from the cache file.
    t.Restart();
    // 59 minutes after the first fetch, so the cached answer is still young enough.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 9, 59, 0));
    Client().SetDefaultsAsync(DEFAULTS);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");  // activated last run
    Task<> cached = FetchAndActivate(t);
    EXPECT_TRUE(cached.IsCompleted());
    // Zero requests shows that the answer came from the cache; the changed source file was not
    // read.
    EXPECT_EQ(Client().ServiceRequests(), 0);
    EXPECT_TRUE(t.Log().Contains("served from the cache of 2026-12-21T09:00:00"));
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");

    // After the hour the service is asked again.
    t.Restart();
    // Half a minute past the hour, counted from the real fetch at 09:00:00. The cached answer at
    // 09:59 must not have renewed that time, or this run would still be served the old layout.
    Clock::Set(DateTime::FromParts(2026, 12, 21, 10, 0, 30));
    Client().SetDefaultsAsync(DEFAULTS);
    FetchAndActivate(t);
    EXPECT_EQ(Client().ServiceRequests(), 1);
    EXPECT_EQ(Client().Info().FetchTime.ToString(), "2026-12-21T10:00:30");
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_banner_bottom");
}

TEST(RemoteConfigClient, ACorruptCacheIsKeptAsideAndTheClientStartsClean) {
    TestEngine t;
    const std::string cache = engine::FileUtil::Join(t.DataFolder(), DesktopRemoteConfigClient::CACHE_FILE);
    // The file is valid JSON, but the layout is a number where the cache needs text. It has to be
    // written before the client is first used, as that is when the cache is read.
    WriteFile(cache, "{\"activated\": {\"layout\": 5}}");
    ServiceStandIns s;
    Client().SetDefaultsAsync(DEFAULTS);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_bottom");
    EXPECT_TRUE(t.Log().Contains("Remote config cache " + cache + " has a bad \"activated\" entry"));
    EXPECT_TRUE(std::filesystem::exists(cache + ".corrupt"));
    // A bad cache isn't counted as a failed fetch, so the failure reason stays None.
    EXPECT_EQ(Client().Info().FailureReason, FetchFailureReason::None);
}

// Calls the source directly, without a client or an engine, so only the mapping from an HTTP reply
// to a SourceAnswer is checked.
TEST(RemoteConfigHttp, AnswersOfTheServiceOverLoopback) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        SourceAnswer::Kind kind;
        const char* message;  // part of the reason, when it failed
        double retryAfter;
    };
    // A reply is given as status, body, headers and delay in seconds. The 500 row has a
    // well-formed body on purpose: the status decides, and its values must not be used.
    const Case cases[] = {
        {"values", {200, R"({"layout": "layout_native_mid", "flag": true, "count": 7})", {}, 0},
         SourceAnswer::Kind::Values, "", 0},
        {"server error", {500, R"({"layout": "x"})", {}, 0}, SourceAnswer::Kind::Error, "HTTP status 500", 0},
        {"not found", {404, "", {}, 0}, SourceAnswer::Kind::Error, "HTTP status 404", 0},
        {"malformed JSON", {200, R"({"layout": "layout_nat)", {}, 0}, SourceAnswer::Kind::Error, "is not valid JSON", 0},
        {"not an object", {200, "\"layout\"", {}, 0}, SourceAnswer::Kind::Error, "is not a JSON object", 0},
        {"throttled", {429, "", {"Retry-After: 30"}, 0}, SourceAnswer::Kind::Throttled, "Retry-After 30", 30},
        {"throttled, no Retry-After", {429, "", {}, 0}, SourceAnswer::Kind::Throttled, "Retry-After missing", 45},
        {"time-out", {200, "{}", {}, 3.0}, SourceAnswer::Kind::Error, "HTTP transfer failed", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.SetReply(c.reply);
        RemoteConfigSource::Options options;
        options.location = server.Url();
        // Far below the 3 second delay of the time-out row, yet long enough for the loopback
        // replies sent without delay.
        options.timeoutSeconds = 0.4;
        // Used when a 429 reply has no Retry-After header: that row expects 45, while the row with
        // the header expects its own 30.
        options.defaultThrottleSeconds = 45;
        SourceAnswer answer = RemoteConfigSource::Fetch(options);
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(answer.kind, c.kind) << answer.message;
        // The values row has an empty message, which find locates at position 0, so the check
        // passes for it whatever the message is.
        EXPECT_NE(answer.message.find(c.message), std::string::npos) << answer.message;
        if (c.kind == SourceAnswer::Kind::Throttled) {
            EXPECT_DOUBLE_EQ(answer.retryAfterSeconds, c.retryAfter);
        }
        if (c.kind == SourceAnswer::Kind::Values) {
            EXPECT_EQ(answer.values.at("layout"), "layout_native_mid");
            // Values are kept as text whatever their JSON type: true becomes "true" and 7 becomes
            // "7". ConfigValue turns them back when they are read.
            EXPECT_EQ(answer.values.at("flag"), "true");
            EXPECT_EQ(answer.values.at("count"), "7");
        } else {
            EXPECT_TRUE(answer.values.empty());
        }
    }
}

TEST(RemoteConfigHttp, ClientFetchesFromALoopbackServer) {
    LoopbackHttpServer server;
    TestEngine t;
    // The 0.5 second limit is what makes the step with a 2 second delay fail.
    ServiceStandIns s(nlohmann::json{{"remote", {{"source", server.Url()}, {"httpTimeoutSeconds", 0.5}}}});
    Client().SetDefaultsAsync(DEFAULTS);

    server.SetReply({200, R"({"layout": "layout_native_mid", "count": "12"})", {}, 0});
    FetchAndActivate(t);
    EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
    // Here the count is served as JSON text, not as a number, and reads as an integer all the
    // same.
    EXPECT_EQ(Client().GetValue("count").LongValue(), 12);

    struct Step {
        const char* name;
        LoopbackHttpServer::Reply reply;
        FetchFailureReason reason;
    };
    // The throttled step must stay fourth: the end time checked after the loop is worked out from
    // its hour.
    const Step steps[] = {
        {"server error", {500, "", {}, 0}, FetchFailureReason::Error},
        {"time-out", {200, R"({"layout": "late"})", {}, 2.0}, FetchFailureReason::Error},
        {"malformed JSON", {200, "{", {}, 0}, FetchFailureReason::Error},
        {"throttled", {429, "", {"Retry-After: 120"}, 0}, FetchFailureReason::Throttled},
    };
    int hour = 10;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The successful fetch was at 09:00 and the steps run at 10, 11, 12 and 13 o'clock, so
        // none of them can be answered from the cache.
        Clock::Set(DateTime::FromParts(2026, 12, 21, hour++, 0, 0));  // each past the cache of the last
        server.SetReply(step.reply);
        Task<> fetch = FetchAndActivate(t);
        EXPECT_TRUE(fetch.IsFaulted());
        EXPECT_EQ(Client().Info().Status, LastFetchStatus::Failure);
        EXPECT_EQ(Client().Info().FailureReason, step.reason);
        // The layout of the first fetch holds through the whole run of failures, including the
        // time-out, whose body would have set it to "late".
        EXPECT_EQ(Client().GetValue("layout").StringValue(), "layout_native_mid");
    }
    // The throttled step ran at 13:00:00, and its Retry-After of 120 seconds ends at 13:02:00.
    EXPECT_EQ(Client().Info().ThrottledEndTime.ToString(), "2026-12-21T13:02:00");
    // One successful fetch and four failing ones: each step reached the server once, with no retry
    // and no answer from the cache.
    EXPECT_EQ(server.Requests(), 5);
}
