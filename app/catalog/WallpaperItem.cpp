/*
 * Registers the fields of a wallpaper item under their names and works out the names shown and
 * stored for it.
 */
#include "app/catalog/WallpaperItem.h"

#include "app/core/Utils.h"
#include "engine/assets/DataAssetTypeBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"

namespace app {

PELLAR_DATA_ASSET(WallpaperItem) {
    t.Field("preview", &WallpaperItem::preview);
    t.Field("previewVideo", &WallpaperItem::previewVideo);
    t.Field("scene", &WallpaperItem::scene);
    t.Field("title", &WallpaperItem::title);
    t.Field("description", &WallpaperItem::description);
    t.Field("hint", &WallpaperItem::hint);
}

// Computed from the path on each call, so the name follows the scene reference and nothing is
// cached.
std::string WallpaperItem::SceneName() const { return Utils::GetSceneNameFromScenePath(scene.ScenePath()); }

std::string WallpaperItem::DisplayTitle() const { return title.empty() ? SceneName() : title; }

}  // namespace app
