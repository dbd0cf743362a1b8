#pragma once
#include <memory>

#include "app/catalog/WallpaperItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
namespace ui {
class Image;
}
class Animator;
class SceneObject;
}  // namespace engine

namespace app {

class WallpapersUI;

// A card over the catalog screens that offers one wallpaper for applying. When it shows and what
// it offers are the navigator's rules; the dialog shows, logs, dismisses and applies. Its object
// stays active from start-up so that its first-frame dismissal runs before any Show.
class DialogApplyReminder : public engine::Behaviour {
public:
    engine::Ref<WallpapersUI> wallpapersUI;
    engine::Ref<engine::SceneObject> dialogCard;
    engine::Ref<engine::ui::Image> imagePreview;
    engine::Ref<engine::Animator> dialogAnimator;  // the card's show animation, "Visible"

    void Start() override;

    void Show(const std::shared_ptr<const WallpaperItem>& wallpaperItem);
    void Dismiss();
    void Apply();

    const std::shared_ptr<const WallpaperItem>& Offered() const { return wallpaper; }

private:
    std::shared_ptr<const WallpaperItem> wallpaper;
};

}  // namespace app
