#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/catalog/WallpaperItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RenderTexture;
}

namespace app {

class WallpaperCaption;
class WallpapersUI;

// Previews a wallpaper by running its live scene beside the app's: the scene loads additively and
// its camera draws into the screen's render texture. Back unloads it.
class ScreenDetail : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<WallpaperCaption> caption;  // the header: the wallpaper's name and hint
    std::shared_ptr<engine::RenderTexture> renderTexture;

    void Open(const std::shared_ptr<const WallpaperItem>& item);
    void Back();
    void ApplyWallpaper();

    const std::shared_ptr<const WallpaperItem>& Wallpaper() const { return wallpaper; }
    int32_t PreviewSceneBuildIndex() const { return previewSceneBuildIndex; }

private:
    engine::Routine LoadWallpaperScene(std::string scenePath);
    void SetupWallpaperScene();

    std::shared_ptr<const WallpaperItem> wallpaper;
    int32_t previewSceneBuildIndex = -1;
};

}  // namespace app
