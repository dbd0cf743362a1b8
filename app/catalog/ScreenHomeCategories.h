#pragma once
#include <memory>

#include "app/catalog/WallpaperCategory.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Button;
}
class SceneObject;
}  // namespace engine

namespace platform {
class NativeAd;
}

namespace app {

class AdManager;
class AdmobNativeLoader;
class WallpapersUI;

// The home screen: one large button per category (Premium, Hot, Fresh) and the home native ad. The
// buttons exist twice, one set for the ad below them and one for the ad above; "home_native_position"
// picks the set at every opening. It stays active beneath the carousel it opens.
class ScreenHomeCategories : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::ui::Button> buttonCategoryPremium, buttonCategoryHot, buttonCategoryFresh;
    engine::Ref<engine::ui::Button> LayoutB_buttonCategoryPremium, LayoutB_buttonCategoryHot, LayoutB_buttonCategoryFresh;
    std::shared_ptr<const WallpaperCategory> CategoryPremium, CategoryHot, CategoryFresh;

    void Start() override;
    void OnDestroy() override;

    void Open();
    void OpenCategoryPremium() { OpenCategory(CategoryPremium); }
    void OpenCategoryHot() { OpenCategory(CategoryHot); }
    void OpenCategoryFresh() { OpenCategory(CategoryFresh); }

    engine::SceneObject* NativeView() const { return nativeView.Get(); }

private:
    void OpenCategory(const std::shared_ptr<const WallpaperCategory>& category);
    void DisplayNativeWhenReady();
    void OnNativeAdLoaded(AdmobNativeLoader* sender, const std::shared_ptr<platform::NativeAd>& nativeAd);
    AdmobNativeLoader* HomeLoader() const;

    engine::Ref<engine::SceneObject> nativeView;
};

}  // namespace app
