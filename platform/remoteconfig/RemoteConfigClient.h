#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/remoteconfig/ConfigValue.h"
#include "platform/Task.h"

namespace platform {

// A default as the app declares it: a boolean, a 32-bit integer or a text.
using ConfigDefault = std::variant<bool, int32_t, std::string>;
// Defaults in the order they were declared.
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

// What the client knows about the last fetch. Before any fetch ever: failure with reason none.
struct ConfigInfo {
    LastFetchStatus Status = LastFetchStatus::Failure;
    FetchFailureReason FailureReason = FetchFailureReason::None;
    engine::DateTime ThrottledEndTime;  // meaningful when throttled
    engine::DateTime FetchTime;         // of the last successful fetch from the service
};

// The remote configuration client. Defaults are installed by the app; a fetch brings the
// service's values (or serves them from the client's cache while they are younger than the
// expiry); activation makes the fetched values the ones that reads see. Reads are cheap and
// always see the current values: the app never caches them.
//
// Thread safety: every operation may be called from any thread. Tasks end on the main thread at
// a frame boundary; their continuations run on the service worker.
class RemoteConfigClient {
public:
    // The client of the installed platform services (PlatformServices).
    static RemoteConfigClient& Instance();

    virtual ~RemoteConfigClient() = default;

    virtual Task<> SetDefaultsAsync(const ConfigDefaults& defaults) = 0;
    virtual Task<> FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    // Result: whether fetched values were newly activated.
    virtual Task<bool> ActivateAsync() = 0;
    virtual ConfigInfo Info() const = 0;
    // The activated remote value, else the default, else a static value (false, 0, "").
    virtual ConfigValue GetValue(const std::string& key) const = 0;

    // Inline: the cache file's reader and writer use them without the client.
    static const char* StatusName(LastFetchStatus status) {
        switch (status) {
            case LastFetchStatus::Success: return "success";
            case LastFetchStatus::Failure: return "failure";
            case LastFetchStatus::Pending: return "pending";
        }
        return "failure";
    }
    static const char* ReasonName(FetchFailureReason reason) {
        switch (reason) {
            case FetchFailureReason::None: return "none";
            case FetchFailureReason::Error: return "error";
            case FetchFailureReason::Throttled: return "throttled";
        }
        return "none";
    }
};

}  // namespace platform
