/*
 * Binds the two text keys of a native placement to the members they fill.
 */
#include "app/ads/NativeAdPlacement.h"

#include "engine/assets/DataAssetTypeBuilder.h"

namespace app {

PELLAR_DATA_ASSET(NativeAdPlacement) {
    t.Field("placementName", &NativeAdPlacement::placementName);
    t.Field("placementId", &NativeAdPlacement::placementId);
}

}  // namespace app
