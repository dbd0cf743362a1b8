/*
 * Decides whether a store review may be requested and keeps the history behind that decision
 * across runs. The constructor reads the settings, loads the saved state and stamps the first use
 * when there is none. CanRequestReview and RequestReview both go through Allowed, so a query and a
 * request follow the same rules; only a request that passes changes the counters, saves them and
 * appends a line to the record.
 */
#include "platform/storereview/DesktopStoreReview.h"

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "platform/ServiceSettings.h"

namespace platform {

namespace {
constexpr double MS_PER_DAY = 86400000.0;

// Trims the six decimals of std::to_string for the log: 30 gives "30.000000", then "30.", then
// "30"; 0.5 gives "0.5".
std::string Days(double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

DesktopStoreReview::DesktopStoreReview(const std::string& dataFolder)
    : enabled(ServiceSettings::Get<bool>("review", "enabled", true)),
      minDaysBetween(ServiceSettings::Number("review", "min_days_between_requests", 30.0, 0, 36500)),
      maxRequests(ServiceSettings::Get<int>("review", "max_requests", 3)),
      minDaysSinceFirstUse(ServiceSettings::Number("review", "min_days_since_first_use", 0.0, 0, 36500)),
      statePath(engine::FileUtil::Join(dataFolder, "review.json")),
      record(engine::FileUtil::Join(dataFolder, "review.jsonl")) {
    LoadState();
    // Zero means no first use is known, which is also how LoadState leaves it after a failure.
    if (firstUseMs == 0) {
        firstUseMs = engine::Clock::Now().UnixMilliseconds();
        SaveState();
    }
}

void DesktopStoreReview::LoadState() {
    engine::FileUtil::RemoveStaleTemporaries(statePath);
    if (!engine::FileUtil::Exists(statePath)) return;
    std::string why;
    auto bytes = engine::FileUtil::Read(statePath, &why);
    if (!bytes) {
        engine::Log::Error("Store review state " + statePath + " " + why + "; starting afresh");
        return;
    }
    // Unparsable text becomes a null document, which fails is_object below and so takes the same
    // path as wrong fields.
    nlohmann::json doc = engine::JsonText::Parse(*bytes).value_or(nlohmann::json());
    // Times inside the range of stored times, so differences with now cannot overflow.
    const int64_t earliest = engine::DateTime::Earliest().UnixMilliseconds();
    const int64_t latest = engine::DateTime::Latest().UnixMilliseconds();
    // The unsigned check comes before the signed reads: a number above INT64_MAX would wrap and
    // could land inside the range.
    auto integer = [&](const char* key, int64_t lo, int64_t hi) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX) &&
               it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    };
    bool ok = doc.is_object() && integer("first_use_ms", earliest, latest) &&
              integer("last_request_ms", earliest, latest) &&
              integer("requests", 0, INT32_MAX);
    if (!ok) {
        // Moved away first because the constructor then writes a fresh state to this same path.
        std::string aside = engine::FileUtil::KeepAside(statePath);
        engine::Log::Error("Store review state " + statePath + " is unreadable; kept aside as " +
                           (aside.empty() ? std::string("(could not move it)") : aside) + ", starting afresh");
        return;
    }
    // Assigned only once all three fields have passed, so a bad file never leaves a half-loaded
    // state.
    firstUseMs = doc["first_use_ms"].get<int64_t>();
    lastRequestMs = doc["last_request_ms"].get<int64_t>();
    requestCount = doc["requests"].get<int>();
}

void DesktopStoreReview::SaveState() {
    nlohmann::json doc = {{"first_use_ms", firstUseMs}, {"last_request_ms", lastRequestMs}, {"requests", requestCount}};
    std::string error;
    if (!engine::FileUtil::WriteAtomic(statePath, engine::JsonText::Dump(doc), &error))
        engine::Log::Error("Store review state cannot be saved: " + error);
}

// Reports the first rule that refuses. The caller must pass a valid why; it is written only on
// refusal.
bool DesktopStoreReview::Allowed(std::string* why) {
    int64_t now = engine::Clock::Now().UnixMilliseconds();
    if (!enabled) { *why = "store review is switched off"; return false; }
    if (maxRequests > 0 && requestCount >= maxRequests) {
        *why = "all " + std::to_string(maxRequests) + " requests are used";
        return false;
    }
    if (static_cast<double>(now - firstUseMs) < minDaysSinceFirstUse * MS_PER_DAY) {
        *why = "less than " + Days(minDaysSinceFirstUse) + " days since first use";
        return false;
    }
    // Before the first request lastRequestMs is no real time, so the count guards the comparison.
    if (requestCount > 0 && static_cast<double>(now - lastRequestMs) < minDaysBetween * MS_PER_DAY) {
        *why = "the last request was less than " + Days(minDaysBetween) + " days ago";
        return false;
    }
    return true;
}

bool DesktopStoreReview::CanRequestReview() {
    std::string why;
    return Allowed(&why);
}

void DesktopStoreReview::RequestReview() {
    std::string why;
    if (!Allowed(&why)) {
        engine::Log::Info("Store review not requested: " + why);
        return;
    }
    lastRequestMs = engine::Clock::Now().UnixMilliseconds();
    // Stops at INT32_MAX, the largest count LoadState accepts; without a request limit nothing
    // else bounds it.
    if (requestCount < INT32_MAX) ++requestCount;
    SaveState();
    nlohmann::json line = record.Append({{"name", "review_requested"}, {"parameters", {{"count", requestCount}}}});
    requests.push_back(std::move(line));
    engine::Log::Info("Store review requested");
}

}  // namespace platform
