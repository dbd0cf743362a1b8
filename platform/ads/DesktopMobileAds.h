#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdRequest.h"
#include "platform/ads/DesktopNativeAd.h"
#include "platform/analytics/JsonLinesFile.h"
#include "platform/ads/MobileAds.h"

namespace platform {

class DesktopNativeAdLoader;

// The desktop stand-in for the mobile ads SDK's native ads.
//
// A load of an ad unit is answered "latencySeconds" of engine time after it was asked for: with a
// native ad made from the next test creative (filled), or with the failure "failMessage" when the
// unit does not fill. Settings ("mobileAds" section), for every unit and per unit under "units":
//   {"fill": true, "latencySeconds": 1, "failMessage": "No fill.",
//    "units": {"UNIT": {"fill": false, "creative": "ads/creatives/X.json", "refuse": ["callToAction"]}},
//    "creatives": ["ads/creatives/A.json", ...]}
// "creative" pins a unit to one creative; otherwise the creatives of "creatives" (default: the list
// in the content file CREATIVES_FILE) are served in turn across all units. "refuse" names asset
// areas whose registration the unit's ads refuse. Every request and answer is recorded in
// RECORDS_FILE in the data folder.
class DesktopMobileAds : public MobileAds, public std::enable_shared_from_this<DesktopMobileAds> {
public:
    static constexpr const char* RECORDS_FILE = "mobile_ads.jsonl";
    static constexpr const char* CREATIVES_FILE = "ads/creatives.json";
    static constexpr const char* DEFAULT_FAIL_MESSAGE = "No fill.";

    explicit DesktopMobileAds(const std::string& dataFolder);

    // The SDK of this run as its desktop stand-in (the host, scenarios and tests).
    static DesktopMobileAds& Current();

    std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    // How later requests of a unit (every unit when unit is empty) are answered.
    void SetFill(const std::string& unit);
    void SetFail(const std::string& unit, const std::string& message);
    void SetLatency(const std::string& unit, double seconds);

    // Load requests made so far for a unit.
    int Requests(const std::string& unit) const;
    // Ads served so far that are still alive, oldest first.
    std::vector<std::shared_ptr<DesktopNativeAd>> LiveAds() const;

    // Called by the SDK's loaders.
    void Request(const std::shared_ptr<DesktopNativeAdLoader>& loader, const AdRequest& request);

private:
    struct Unit {
        std::optional<bool> fill;
        std::optional<std::string> failMessage;
        std::optional<double> latency;
        std::string creative;  // pinned, when set
        std::set<NativeAdAsset> refused;
        int requests = 0;
    };

    Unit& UnitOf(const std::string& id) { return units[id]; }
    void ReadUnit(const std::string& id, const nlohmann::json& value);
    void Answer(const std::shared_ptr<DesktopNativeAdLoader>& loader);
    [[nodiscard]] std::shared_ptr<const NativeAdCreative> NextCreative(const Unit& unit, std::string& error);
    void Record(nlohmann::json fields);

    JsonLinesFile records;
    bool defaultFill = true;
    std::string defaultFailMessage = DEFAULT_FAIL_MESSAGE;
    double defaultLatency = 1.0;
    std::optional<std::vector<std::string>> creativeList;  // from the settings, else read on first use
    size_t nextCreative = 0;
    std::map<std::string, Unit> units;
    std::vector<std::weak_ptr<DesktopNativeAd>> served;
};

}  // namespace platform
