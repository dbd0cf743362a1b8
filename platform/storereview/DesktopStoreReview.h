#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesFile.h"
#include "platform/storereview/StoreReview.h"

namespace platform {

// Desktop stand-in for the store review. Its rules are settings (section "review"):
//   "enabled"                    (true)  false: a review may never be requested
//   "min_days_between_requests"  (30)    days that must pass after a request before the next one
//   "max_requests"               (3)     requests in the app's lifetime; 0 means no limit
//   "min_days_since_first_use"   (0)     days after the helper was first used on this device
// The state (first use, requests made, time of the last one, by the local wall clock) persists in
// "review.json" in the data folder; every request is recorded as a line of "review.jsonl".
class DesktopStoreReview : public StoreReview {
public:
    explicit DesktopStoreReview(const std::string& dataFolder);

    bool CanRequestReview() override;
    void RequestReview() override;

    // The recorded request lines, for tests.
    const std::vector<nlohmann::json>& Requests() const { return requests; }

private:
    [[nodiscard]] bool Allowed(std::string* why);
    void LoadState();
    void SaveState();

    bool enabled;
    double minDaysBetween;
    int maxRequests;
    double minDaysSinceFirstUse;

    std::string statePath;
    int64_t firstUseMs = 0;
    int64_t lastRequestMs = 0;
    int requestCount = 0;

    JsonLinesFile record;
    std::vector<nlohmann::json> requests;
};

}  // namespace platform
