#pragma once
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/remoteconfig/RemoteConfigSource.h"

namespace platform {

// The desktop remote configuration client. The service is where the "remote" settings point
// ("source": a file or an http(s) URL; without one, the "values" object of the settings), with
// what RemoteConfigService adds on top. Fetched values, the fetch time, the activated values and
// the throttle end are kept in CACHE_FILE in the data folder, so they carry over to the next run
// as on a phone.
//
// A fetch is decided on the main thread at the next frame boundary: younger than the expiry it is
// served from the cache; while throttled it fails at once; otherwise the service is asked and
// answers after "latencySeconds" of engine time. A client that waited "fetchTimeoutSeconds"
// without an answer cancels the task and reports the fetch as still pending; the late answer is
// still kept. An HTTP transfer gives up after "httpTimeoutSeconds" (real time).
class DesktopRemoteConfigClient : public RemoteConfigClient,
                                  public std::enable_shared_from_this<DesktopRemoteConfigClient> {
public:
    static constexpr const char* CACHE_FILE = "remote_config.json";

    struct Settings {
        std::string source;
        std::map<std::string, std::string> values;
        double latencySeconds = 0;
        double fetchTimeoutSeconds = 30;
        double httpTimeoutSeconds = 10;
        double defaultThrottleSeconds = 60;
        // From the "remote" section; bad entries are logged and left at their defaults.
        static Settings FromServiceSettings();
    };

    DesktopRemoteConfigClient(Settings settings, std::string dataFolder);
    // The client of this run as the desktop client.
    static DesktopRemoteConfigClient& Get();

    Task<> SetDefaultsAsync(const ConfigDefaults& defaults) override;
    Task<> FetchAsync(std::chrono::seconds cacheExpiration) override;
    Task<bool> ActivateAsync() override;
    ConfigInfo Info() const override;
    ConfigValue GetValue(const std::string& key) const override;

    // How many times this client asked the service (cache hits and local throttling do not).
    int ServiceRequests() const;
    std::string CachePath() const;
    bool HasDefaults() const;

private:
    void Load();
    void SaveLocked();
    void Begin(Task<> task, std::chrono::seconds expiry);
    void Finish(Task<> task, std::shared_future<SourceAnswer> answer, std::map<std::string, std::string> served);

    Settings settings;
    std::string dataFolder;
    mutable std::mutex mutex;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> activated;
    bool hasFetched = false;
    bool fetchedNotActivated = false;
    std::optional<engine::DateTime> throttledUntil;
    ConfigInfo info;
    int serviceRequests = 0;
};

}  // namespace platform
