/*
 * Binds the content keys of an interstitial placement to its members, so that authored data can
 * fill the record.
 */
#include "app/ads/InterstitialAdPlacement.h"

#include "engine/assets/DataAssetTypeBuilder.h"

namespace app {

PELLAR_DATA_ASSET(InterstitialAdPlacement) {
    t.Field("placementName", &InterstitialAdPlacement::placementName);
    t.Field("networks", &InterstitialAdPlacement::networks);
    t.Field("reloadOnClose", &InterstitialAdPlacement::reloadOnClose);
}

}  // namespace app
