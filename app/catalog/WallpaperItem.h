#pragma once
#include <memory>
#include <string>

#include "app/catalog/SceneReference.h"

namespace engine {
class Texture2D;
class VideoClip;
}  // namespace engine

namespace app {

// One wallpaper of the catalog: its still image, an optional preview video and its scene. A shared,
// read-only data asset; outside the catalog the wallpaper is known only by its scene name.
struct WallpaperItem {
    std::shared_ptr<const engine::Texture2D> preview;
    std::shared_ptr<const engine::VideoClip> previewVideo;  // null: screens show preview instead
    SceneReference scene;

    // The stored and loaded name of this wallpaper (Utils::GetSceneNameFromScenePath of the path).
    std::string SceneName() const;
};

}  // namespace app
