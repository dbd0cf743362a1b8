#pragma once
#include <map>
#include <string>

namespace platform {

// What the remote configuration service answered to one fetch.
struct SourceAnswer {
    enum class Kind { Values, Error, Throttled };
    Kind kind = Kind::Error;
    std::map<std::string, std::string> values;  // key -> value as text
    std::string message;                         // why it failed, for the log
    double retryAfterSeconds = 0;                // when throttled
};

// Reads the service's values from where the "remote" settings point: a file path, or an http:// or
// https:// URL fetched with libcurl. The answer must be a JSON object of key to value; strings are
// taken as they are, booleans and numbers as their JSON text. Blocking; safe on any thread.
class RemoteConfigSource {
public:
    struct Options {
        std::string location;
        double timeoutSeconds = 10;       // whole transfer
        double defaultThrottleSeconds = 60;  // a 429 without a usable Retry-After
        size_t maxBytes = 4 * 1024 * 1024;
    };

    static SourceAnswer Fetch(const Options& options);
    // A JSON text as the service would send it.
    static SourceAnswer Parse(const std::string& body, const std::string& where);
    static bool IsUrl(const std::string& location);
    // Delta seconds or an HTTP date (compared with the system's UTC clock); negative when unusable.
    static double ParseRetryAfter(const std::string& value);
};

}  // namespace platform
