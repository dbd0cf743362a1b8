#include "platform/remoteconfig/RemoteConfigCache.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace platform {

using nlohmann::json;

namespace {

bool ParseStatusKey(const std::string& text, LastFetchStatus& out) {
    for (auto s : {LastFetchStatus::Success, LastFetchStatus::Failure, LastFetchStatus::Pending})
        if (text == RemoteConfigClient::StatusName(s)) { out = s; return true; }
    return false;
}

bool ParseReasonKey(const std::string& text, FetchFailureReason& out) {
    for (auto r : {FetchFailureReason::None, FetchFailureReason::Error, FetchFailureReason::Throttled})
        if (text == RemoteConfigClient::ReasonName(r)) { out = r; return true; }
    return false;
}

json ToJson(const std::map<std::string, std::string>& values) {
    json o = json::object();
    for (const auto& [k, v] : values) o[k] = v;
    return o;
}

bool FromJson(const json& o, std::map<std::string, std::string>& out) {
    if (!o.is_object()) return false;
    for (auto& [k, v] : o.items()) {
        if (!v.is_string()) return false;
        out[k] = v.get<std::string>();
    }
    return true;
}

}  // namespace

std::string RemoteConfigCache::Parse(std::string_view bytes, Contents& out) {
    std::string why;
    std::optional<json> parsed = engine::JsonText::Parse(bytes, &why);
    if (!parsed) return "is not valid JSON " + why;
    const json& doc = *parsed;
    if (!doc.is_object()) return "is not a JSON object";
    auto time = [&](const char* key, std::optional<engine::DateTime>& t) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        t = engine::DateTime::Parse(it->get<std::string>());
        return t.has_value();
    };
    Contents c;
    std::optional<engine::DateTime> fetchTime;
    const json last = doc.contains("lastFetch") ? doc["lastFetch"] : json::object();
    if (doc.contains("fetched") && !FromJson(doc["fetched"], c.fetched)) return "has a bad \"fetched\" entry";
    if (doc.contains("activated") && !FromJson(doc["activated"], c.activated)) return "has a bad \"activated\" entry";
    if (!time("fetchTime", fetchTime)) return "has a bad \"fetchTime\"";
    if (!time("throttledUntil", c.throttledUntil)) return "has a bad \"throttledUntil\"";
    auto text = [&](const char* key, const char* fallback) -> std::optional<std::string> {
        auto it = last.find(key);
        if (it == last.end()) return fallback;
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const std::optional<std::string> status = last.is_object() ? text("status", "failure") : std::nullopt;
    const std::optional<std::string> reason = last.is_object() ? text("reason", "none") : std::nullopt;
    if (!status || !reason || !ParseStatusKey(*status, c.info.Status) || !ParseReasonKey(*reason, c.info.FailureReason))
        return "has a bad \"lastFetch\"";
    auto notActivated = doc.find("fetchedNotActivated");
    if (notActivated != doc.end() && !notActivated->is_boolean()) return "has a bad \"fetchedNotActivated\"";
    c.hasFetched = doc.contains("fetched") && fetchTime.has_value();
    if (!c.hasFetched) c.fetched.clear();  // values without the time of their fetch serve nothing
    if (fetchTime) c.info.FetchTime = *fetchTime;
    if (c.throttledUntil) c.info.ThrottledEndTime = *c.throttledUntil;
    c.fetchedNotActivated = notActivated != doc.end() && notActivated->get<bool>() && c.hasFetched;
    // A fetch cannot still be in flight in a new run.
    if (c.info.Status == LastFetchStatus::Pending) c.info.Status = LastFetchStatus::Failure;
    out = std::move(c);
    return "";
}

std::string RemoteConfigCache::Encode(const Contents& c) {
    json doc = json::object();
    if (c.hasFetched) {
        doc["fetched"] = ToJson(c.fetched);
        doc["fetchTime"] = c.info.FetchTime.ToString();
    }
    doc["fetchedNotActivated"] = c.fetchedNotActivated;
    doc["activated"] = ToJson(c.activated);
    doc["throttledUntil"] = c.throttledUntil ? json(c.throttledUntil->ToString()) : json();
    doc["lastFetch"] = {{"status", RemoteConfigClient::StatusName(c.info.Status)},
                        {"reason", RemoteConfigClient::ReasonName(c.info.FailureReason)}};
    return engine::JsonText::Dump(doc, 2) + "\n";
}

}  // namespace platform
