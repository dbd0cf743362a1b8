#include "platform/remoteconfig/RemoteConfigSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <mutex>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"

namespace platform {

namespace {

struct Transfer {
    std::string body;
    std::string retryAfter;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    static const std::string name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (head == name) {
            std::string value = line.substr(name.size());
            auto notSpace = [](unsigned char c) { return !std::isspace(c); };
            value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
            value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
            t->retryAfter = value;
        }
    }
    return n;
}

SourceAnswer Failed(std::string message) {
    SourceAnswer a;
    a.kind = SourceAnswer::Kind::Error;
    a.message = std::move(message);
    return a;
}

SourceAnswer FetchUrl(const RemoteConfigSource::Options& options) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) return Failed("cannot start an HTTP transfer");
    Transfer t;
    t.maxBytes = options.maxBytes;
    long timeoutMs = std::max(1L, static_cast<long>(options.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, options.location.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we run off the main thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "pellar-remote-config/1");
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (t.tooLarge) return Failed("the answer is larger than " + std::to_string(options.maxBytes) + " bytes");
    if (rc != CURLE_OK) return Failed(std::string("HTTP transfer failed: ") + curl_easy_strerror(rc));
    if (status == 429) {
        SourceAnswer a;
        a.kind = SourceAnswer::Kind::Throttled;
        double retry = RemoteConfigSource::ParseRetryAfter(t.retryAfter);
        a.retryAfterSeconds = retry >= 0 ? retry : options.defaultThrottleSeconds;
        a.message = "HTTP 429, Retry-After " + (t.retryAfter.empty() ? std::string("missing") : t.retryAfter);
        return a;
    }
    if (status < 200 || status > 299) return Failed("HTTP status " + std::to_string(status));
    return RemoteConfigSource::Parse(t.body, options.location);
}

}  // namespace

bool RemoteConfigSource::IsUrl(const std::string& location) {
    return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

SourceAnswer RemoteConfigSource::Fetch(const Options& options) {
    if (IsUrl(options.location)) return FetchUrl(options);
    std::string why;
    auto bytes = engine::FileUtil::Read(options.location, &why, options.maxBytes);
    if (!bytes) return Failed("cannot read " + options.location + ": it " + why);
    return Parse(*bytes, options.location);
}

SourceAnswer RemoteConfigSource::Parse(const std::string& body, const std::string& where) {
    std::string why;
    std::optional<nlohmann::json> parsed = engine::JsonText::Parse(body, &why);
    if (!parsed) return Failed(where + " is not valid JSON " + why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return Failed(where + " is not a JSON object of key to value");
    SourceAnswer a;
    a.kind = SourceAnswer::Kind::Values;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) a.values[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number()) a.values[key] = engine::JsonText::Dump(value);
        else return Failed(where + ": the value of \"" + key + "\" is not a text, number or boolean");
    }
    return a;
}

double RemoteConfigSource::ParseRetryAfter(const std::string& value) {
    if (value.empty()) return -1;
    if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
        double seconds = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        return ec == std::errc() && end == value.data() + value.size() ? seconds : -1;
    }
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    std::tm tm{};
    const char* end = strptime(value.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return -1;
    std::time_t at = timegm(&tm);
    double delta = std::difftime(at, std::time(nullptr));
    return delta > 0 ? delta : 0;
}

}  // namespace platform
