#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/catalog/WallpaperCategory.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class HorizontalScrollSnap;
}
class SceneObject;
class VideoPlayer;
}  // namespace engine

namespace platform {
class NativeAd;
}

namespace app {

class AdManager;
class AdmobNativeLoader;
class DetailCarouselItem;
class WallpapersUI;

// One category's wallpapers as swiped pages, one wallpaper a page. The page in view plays its
// preview video through the one shared player; every page change counts as a detail seen and
// re-displays the carousel's native ad, which sits in a fixed place of the screen.
class ScreenDetailCarousel : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::ui::HorizontalScrollSnap> horizontalList;
    std::shared_ptr<const engine::SceneObject> itemTemplate;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::SceneObject> adParent;
    // The page of the wallpaper already set offers no apply: the badge saying so stands in its place.
    engine::Ref<engine::SceneObject> applyButton;
    engine::Ref<engine::SceneObject> currentBadge;

    void OnDestroy() override;

    void Open(const std::shared_ptr<const WallpaperCategory>& category);
    void Back();
    void OnClickApplyButton();
    void OnReturnFromSetupScreen();
    // The live wallpaper's scene name changed (empty: none is set).
    void SetCurrentWallpaper(const std::string& sceneName);

    const std::shared_ptr<const WallpaperCategory>& Category() const { return wallpaperCategory; }
    int32_t CurrentDetailIndex() const { return currentDetailIndex; }
    engine::SceneObject* NativeView() const { return nativeView.Get(); }

private:
    void OnDetailPageChanged(int page);
    DetailCarouselItem* Page(int index) const;
    void StartVideo(int index);
    void StopVideo(int index);
    void StopPlayer();
    void DisplayNativeWhenReady();
    void OnNativeAdLoaded(AdmobNativeLoader* sender, const std::shared_ptr<platform::NativeAd>& nativeAd);
    AdmobNativeLoader* DetailLoader() const;
    void ShowApplyState();

    std::shared_ptr<const WallpaperCategory> wallpaperCategory;
    int32_t previousDetailIndex = -1;
    int32_t currentDetailIndex = -1;
    engine::Ref<engine::SceneObject> nativeView;
    std::string currentWallpaper;
};

}  // namespace app
