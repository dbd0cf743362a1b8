/*
 * Registers the still, the video and the scene as named data asset fields. The scene name is
 * worked out from the scene path at every call, not stored.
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
}

std::string WallpaperItem::SceneName() const { return Utils::GetSceneNameFromScenePath(scene.ScenePath()); }

}  // namespace app
