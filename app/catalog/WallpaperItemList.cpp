/*
 * Registers the ordered list of wallpapers as a data asset field.
 */
#include "app/catalog/WallpaperItemList.h"

#include "engine/assets/DataAssetTypeBuilder.h"

namespace app {

PELLAR_DATA_ASSET(WallpaperItemList) { t.Field("wallpapers", &WallpaperItemList::wallpapers); }

}  // namespace app
