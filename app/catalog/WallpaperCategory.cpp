/*
 * Registers the category's name and its ordered wallpapers as named data asset fields.
 */
#include "app/catalog/WallpaperCategory.h"

#include "engine/assets/DataAssetTypeBuilder.h"

namespace app {

PELLAR_DATA_ASSET(WallpaperCategory) {
    t.Field("CategoryName", &WallpaperCategory::CategoryName);
    t.Field("Wallpapers", &WallpaperCategory::Wallpapers);
}

}  // namespace app
