#pragma once
#include <memory>
#include <string>

#include "app/catalog/SceneReference.h"

namespace engine {
class Texture2D;
class VideoClip;
}  // namespace engine

namespace app {

// One wallpaper of the catalog: its still image, an optional preview video, its scene and the words
// the screens show for it. A shared, read-only data asset; outside the catalog the wallpaper is known
// only by its scene name.
struct WallpaperItem {
    std::shared_ptr<const engine::Texture2D> preview;
    std::shared_ptr<const engine::VideoClip> previewVideo;  // null: screens show preview instead
    SceneReference scene;
    std::string title;        // the name people see; empty: the scene name
    std::string description;  // one line of what it is; may be empty
    std::string hint;         // how to play with it ("Tilt to look around"); may be empty

    // The name to show: the title, or the scene name for an item that has none.
    std::string DisplayTitle() const;

    // The stored and loaded name of this wallpaper (Utils::GetSceneNameFromScenePath of the path).
    std::string SceneName() const;
};

}  // namespace app
