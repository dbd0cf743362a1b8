#pragma once
#include <string>

namespace app {

// One native placement: a label, and the AdMob ad unit its loader loads from (a setting of the app).
struct NativeAdPlacement {
    std::string placementName;
    std::string placementId;
};

}  // namespace app
