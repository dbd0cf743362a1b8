/*
 * Registers the row's label and scene name, which ScreenWallpapers fills for each row.
 */
#include "app/catalog/WallpaperListItem.h"

#include "engine/core/ComponentTypeBuilder.h"

namespace app {

PELLAR_COMPONENT(WallpaperListItem) {
    t.Field("uiText", &WallpaperListItem::uiText);
    t.Field("sceneName", &WallpaperListItem::sceneName);
}

}  // namespace app
