#pragma once
#include <memory>
#include <vector>

#include "app/catalog/WallpaperItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Button;
}
class SceneObject;
}  // namespace engine

namespace app {

class AdManager;
class WallpapersUI;

// The flat catalog: one row per wallpaper of the main list whose scene lies under
// "WallpaperThemes/", each with its preview and scene name, plus the home native ad (or the home
// banner when home natives are off). The rows are built once and kept.
class ScreenWallpapers : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<AdManager> adManager;
    engine::Ref<engine::SceneObject> itemsParent;
    std::shared_ptr<const engine::SceneObject> itemTemplate;

    void OnDestroy() override;

    void Open();
    void OnListItemClick(const std::shared_ptr<const WallpaperItem>& item);

    size_t RowCount() const { return buttons.size(); }
    engine::SceneObject* NativeView() const { return nativeView.Get(); }

private:
    void initList();
    void Close();
    void DisplayAd();
    void DisplayNative();
    void DisplayBanner();

    std::vector<engine::Ref<engine::ui::Button>> buttons;
    bool initialized = false;
    engine::Ref<engine::SceneObject> nativeView;
};

}  // namespace app
