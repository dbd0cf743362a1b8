#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdNetwork.h"

namespace engine {
class FieldLoadContext;
}

namespace app {

// One network that serves an interstitial placement, with the number of its interstitials of that
// placement the person has closed in this run.
struct InterstitialNetworkInfo {
    platform::AdNetwork network = platform::AdNetwork::AdMob;
    int32_t showCount = 0;
};

// Content form: {"network": "AdMob"} (a "showCount" may be given; the ad manager zeroes it).
bool LoadField(InterstitialNetworkInfo& out, const nlohmann::json& value, engine::FieldLoadContext& ctx);

}  // namespace app
