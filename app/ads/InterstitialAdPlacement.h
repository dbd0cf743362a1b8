#pragma once
#include <string>
#include <vector>

#include "app/ads/InterstitialNetworkInfo.h"

namespace app {

// One interstitial placement as authored with the app: its name, the networks that serve it and
// whether a new interstitial is loaded each time one of it is closed. The ad manager keeps the
// show counts of its networks for the run.
struct InterstitialAdPlacement {
    std::string placementName;
    std::vector<InterstitialNetworkInfo> networks;
    bool reloadOnClose = true;
};

}  // namespace app
