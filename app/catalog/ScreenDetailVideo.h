#pragma once
#include <memory>
#include <string>

#include "app/catalog/ScreenDetailViewHolder.h"
#include "app/catalog/WallpaperItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Image;
}
class SceneObject;
class VideoPlayer;
}  // namespace engine

namespace app {

class AdManager;


class WallpaperCaption;
class WallpapersUI;

// One wallpaper full screen: its preview video playing (or its still), an apply button and an ad.
// The layout variant, the button's colour and the ad kind come from remote values at every opening.
class ScreenDetailVideo : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<WallpaperCaption> caption;  // the header: the wallpaper's name and hint
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::ui::Image> imagePreview;
    engine::Ref<AdManager> adManager;
    engine::Ref<ScreenDetailViewHolder> layoutBannerBottom, layoutNativeBottom, layoutNativeMid;

    void Awake() override;

    void Open(const std::shared_ptr<const WallpaperItem>& item);
    void Back();
    void OnClickApplyButton();
    void ApplyWallpaper();
    void OnReturnFromSetupScreen();

    // The layout names that carry a native ad; an unknown name shows the native-bottom variant but
    // does not count as native.
    static bool IsNativeAdEnabled(const std::string& layoutName);

    const std::shared_ptr<const WallpaperItem>& Wallpaper() const { return wallpaper; }
    ScreenDetailViewHolder* ViewHolder() const { return viewHolder.Get(); }
    engine::SceneObject* NativeView() const { return nativeView.Get(); }

private:
    void BindViewHolder(const std::string& layoutName);
    void DisplayAd();
    void DisplayNative();
    void DisplayBanner();

    std::shared_ptr<const WallpaperItem> wallpaper;
    engine::Ref<engine::SceneObject> nativeView;
    std::string firebaseLayoutType;
    engine::Ref<ScreenDetailViewHolder> viewHolder;
};

}  // namespace app
