#include "platform/remoteconfig/DesktopRemoteConfigClient.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/remoteconfig/RemoteConfigCache.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/ServiceSettings.h"
#include "platform/ServiceWorker.h"

namespace platform {

using nlohmann::json;

namespace {

std::string DefaultText(const ConfigDefault& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    return std::get<std::string>(value);
}

// A finished task hands its continuations to the worker; waiting for them here keeps what they
// post back to the main thread on the same frame in every run.
void EndedOnMainThread() { ServiceWorker::WaitIdle(); }

}  // namespace

DesktopRemoteConfigClient::Settings DesktopRemoteConfigClient::Settings::FromServiceSettings() {
    Settings s;
    const json& section = ServiceSettings::Section("remote");
    auto number = [&](const char* key, double& field, double minimum, double maximum) {
        field = ServiceSettings::Number("remote", key, field, minimum, maximum);
    };
    if (auto it = section.find("source"); it != section.end()) {
        if (it->is_string()) s.source = it->get<std::string>();
        else engine::Log::Error("Remote settings: \"source\" must be a file path or an http(s) URL; ignored");
    }
    if (auto it = section.find("values"); it != section.end()) {
        SourceAnswer parsed = RemoteConfigSource::Parse(engine::JsonText::Dump(*it), "the \"values\" of the remote settings");
        if (parsed.kind == SourceAnswer::Kind::Values) s.values = std::move(parsed.values);
        else engine::Log::Error("Remote settings: " + parsed.message + "; ignored");
    }
    // An hour bounds every wait of a start-up; a throttle may last as long as a stored time can.
    number("latencySeconds", s.latencySeconds, 0, 3600);
    number("fetchTimeoutSeconds", s.fetchTimeoutSeconds, 0, 3600);
    number("httpTimeoutSeconds", s.httpTimeoutSeconds, 0.001, 3600);
    number("defaultThrottleSeconds", s.defaultThrottleSeconds, 0, 36500.0 * 86400);
    return s;
}

DesktopRemoteConfigClient::DesktopRemoteConfigClient(Settings s, std::string folder)
    : settings(std::move(s)), dataFolder(std::move(folder)) {
    Load();
}

DesktopRemoteConfigClient& DesktopRemoteConfigClient::Get() {
    return DesktopPlatformServices::Current().DesktopRemoteConfig();
}

std::string DesktopRemoteConfigClient::CachePath() const { return engine::FileUtil::Join(dataFolder, CACHE_FILE); }

void DesktopRemoteConfigClient::Load() {
    std::string path = CachePath();
    engine::FileUtil::RemoveStaleTemporaries(path);
    if (!engine::FileUtil::Exists(path)) return;
    std::string why;
    auto bytes = engine::FileUtil::Read(path, &why);
    if (!bytes) {
        // A folder or a device in its place is no damaged cache of ours: leave it where it is.
        engine::Log::Error("Remote config cache " + path + " " + why + "; starting without cached values");
        return;
    }
    RemoteConfigCache::Contents cache;
    const std::string problem = RemoteConfigCache::Parse(*bytes, cache);
    if (!problem.empty()) {
        std::string aside = engine::FileUtil::KeepAside(path);
        engine::Log::Error("Remote config cache " + path + " " + problem + "; kept aside as " +
                           (aside.empty() ? std::string("(could not move it)") : aside) +
                           ", starting without cached values");
        return;
    }
    fetched = std::move(cache.fetched);
    activated = std::move(cache.activated);
    hasFetched = cache.hasFetched;
    fetchedNotActivated = cache.fetchedNotActivated;
    throttledUntil = cache.throttledUntil;
    info = cache.info;
}

void DesktopRemoteConfigClient::SaveLocked() {
    std::string error;
    if (!engine::FileUtil::WriteAtomic(
            CachePath(), RemoteConfigCache::Encode({fetched, activated, hasFetched, fetchedNotActivated, throttledUntil, info}),
            &error))
        engine::Log::Error("Remote config cache cannot be written: " + error);
}

Task<> DesktopRemoteConfigClient::SetDefaultsAsync(const ConfigDefaults& list) {
    std::lock_guard lock(mutex);
    defaults.clear();
    for (const auto& [key, value] : list) defaults[key] = DefaultText(value);
    return Task<>::FromResult({});
}

bool DesktopRemoteConfigClient::HasDefaults() const {
    std::lock_guard lock(mutex);
    return !defaults.empty();
}

Task<> DesktopRemoteConfigClient::FetchAsync(std::chrono::seconds expiry) {
    Task<> task;
    {
        std::lock_guard lock(mutex);
        info.Status = LastFetchStatus::Pending;
    }
    std::weak_ptr<DesktopRemoteConfigClient> weak = weak_from_this();
    engine::MainThreadDispatcher::Post([weak, task, expiry] {
        if (auto self = weak.lock()) self->Begin(task, expiry);
    });
    return task;
}

void DesktopRemoteConfigClient::Begin(Task<> task, std::chrono::seconds expiry) {
    const engine::DateTime now = engine::Clock::Now();
    {
        std::unique_lock lock(mutex);
        if (hasFetched) {
            double age = now.SecondsSince(info.FetchTime);
            if (age >= 0 && age < static_cast<double>(expiry.count())) {
                info.Status = LastFetchStatus::Success;
                info.FailureReason = FetchFailureReason::None;
                SaveLocked();
                std::string fetchedAt = info.FetchTime.ToString();
                lock.unlock();
                engine::Log::Info("Remote config: served from the cache of " + fetchedAt);
                task.SetResult({});
                EndedOnMainThread();
                return;
            }
        }
        if (throttledUntil && now < *throttledUntil) {
            info.Status = LastFetchStatus::Failure;
            info.FailureReason = FetchFailureReason::Throttled;
            info.ThrottledEndTime = *throttledUntil;
            SaveLocked();
            lock.unlock();
            task.SetError("fetch throttled");
            EndedOnMainThread();
            return;
        }
        ++serviceRequests;
    }

    RemoteConfigService::State service = RemoteConfigService::Snapshot();
    double latency = service.latencySeconds.value_or(settings.latencySeconds);
    std::shared_future<SourceAnswer> answer;
    auto ready = [](SourceAnswer a) {
        std::promise<SourceAnswer> p;
        p.set_value(std::move(a));
        return p.get_future().share();
    };
    if (service.failing) {
        SourceAnswer a;
        a.message = "the service answered with an error";
        answer = ready(std::move(a));
    } else if (service.throttledUntil && now < *service.throttledUntil) {
        SourceAnswer a;
        a.kind = SourceAnswer::Kind::Throttled;
        a.retryAfterSeconds = service.throttledUntil->SecondsSince(now);
        a.message = "the service throttles fetches";
        answer = ready(std::move(a));
    } else if (!settings.source.empty()) {
        RemoteConfigSource::Options options;
        options.location = settings.source;
        options.timeoutSeconds = settings.httpTimeoutSeconds;
        options.defaultThrottleSeconds = settings.defaultThrottleSeconds;
        answer = std::async(std::launch::async, [options] { return RemoteConfigSource::Fetch(options); }).share();
    } else {
        SourceAnswer a;
        a.kind = SourceAnswer::Kind::Values;
        a.values = settings.values;
        answer = ready(std::move(a));
    }

    std::weak_ptr<DesktopRemoteConfigClient> weak = weak_from_this();
    engine::MainThreadDispatcher::PostDelayed(latency, [weak, task, answer, served = service.served] {
        if (auto self = weak.lock()) self->Finish(task, answer, served);
    });
    if (settings.fetchTimeoutSeconds < latency) {
        double limit = settings.fetchTimeoutSeconds;
        engine::MainThreadDispatcher::PostDelayed(limit, [task, limit]() mutable {
            if (!task.SetCanceled()) return;
            engine::Log::Info(fmt::format("Remote config: no answer within {}s; the fetch is still pending", limit));
            EndedOnMainThread();
        });
    }
}

void DesktopRemoteConfigClient::Finish(Task<> task, std::shared_future<SourceAnswer> pending,
                                       std::map<std::string, std::string> served) {
    SourceAnswer answer = pending.get();
    const engine::DateTime now = engine::Clock::Now();
    std::string where = settings.source.empty() ? std::string("the service") : settings.source;
    {
        std::lock_guard lock(mutex);
        switch (answer.kind) {
            case SourceAnswer::Kind::Values:
                for (auto& [k, v] : served) answer.values[k] = v;
                fetched = answer.values;
                hasFetched = true;
                fetchedNotActivated = true;
                throttledUntil.reset();
                info.Status = LastFetchStatus::Success;
                info.FailureReason = FetchFailureReason::None;
                info.FetchTime = now;
                break;
            case SourceAnswer::Kind::Throttled:
                // Rounded to the millisecond: truncating would end a throttle just before the
                // second the service named.
                {
                    const double ms = std::round(answer.retryAfterSeconds * 1000.0);
                    throttledUntil = now.AddMilliseconds(ms >= 1e15 ? INT64_MAX : ms <= 0 ? 0 : static_cast<int64_t>(ms));
                    // The cache must hold a time its next start reads back.
                    if (*throttledUntil == engine::DateTime::Latest())
                        engine::Log::Warning(fmt::format("Remote config: a throttle of {} seconds ends past the last time "
                                                         "that can be stored; it is kept until {}",
                                                         answer.retryAfterSeconds, throttledUntil->ToString()));
                }
                info.Status = LastFetchStatus::Failure;
                info.FailureReason = FetchFailureReason::Throttled;
                info.ThrottledEndTime = *throttledUntil;
                break;
            case SourceAnswer::Kind::Error:
                info.Status = LastFetchStatus::Failure;
                info.FailureReason = FetchFailureReason::Error;
                break;
        }
        SaveLocked();
    }
    switch (answer.kind) {
        case SourceAnswer::Kind::Values:
            engine::Log::Info(fmt::format("Remote config: fetched {} values from {}", answer.values.size(), where));
            task.SetResult({});
            break;
        case SourceAnswer::Kind::Throttled:
            engine::Log::Warning("Remote config: fetch from " + where + " throttled: " + answer.message);
            task.SetError("fetch throttled");
            break;
        case SourceAnswer::Kind::Error:
            engine::Log::Warning("Remote config: fetch from " + where + " failed: " + answer.message);
            task.SetError(answer.message);
            break;
    }
    EndedOnMainThread();
}

Task<bool> DesktopRemoteConfigClient::ActivateAsync() {
    std::lock_guard lock(mutex);
    if (!fetchedNotActivated) return Task<bool>::FromResult(false);
    activated = fetched;
    fetchedNotActivated = false;
    SaveLocked();
    return Task<bool>::FromResult(true);
}

ConfigInfo DesktopRemoteConfigClient::Info() const {
    std::lock_guard lock(mutex);
    return info;
}

ConfigValue DesktopRemoteConfigClient::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex);
    if (auto it = activated.find(key); it != activated.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

int DesktopRemoteConfigClient::ServiceRequests() const {
    std::lock_guard lock(mutex);
    return serviceRequests;
}

}  // namespace platform
