#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/catalog/WallpaperCategory.h"
#include "app/catalog/WallpaperItem.h"
#include "app/catalog/WallpaperItemList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace platform {
class StringEvent;
}

namespace app {

class AdManager;
class AndroidWallpaperManager;
class DialogApplyReminder;
class ScreenDetail;
class ScreenDetailCarousel;
class ScreenDetailVideo;
class ScreenHomeCategories;
class ScreenPrepare;
class ScreenWallpapers;

// The catalog app's navigator: the one component that knows every screen. It opens and closes
// them in the app's order, turns an apply into a call on the bridge, counts the wallpaper details
// seen, decides when the apply reminder shows and routes the back key. Main thread only; its
// counters live as long as the process and are never stored.
class WallpapersUI : public engine::Behaviour {
public:
    // Layout references.
    engine::Ref<ScreenHomeCategories> screenHomeCategories;
    engine::Ref<ScreenWallpapers> screenWallpapers;
    engine::Ref<ScreenDetail> screenDetail;
    engine::Ref<ScreenDetailVideo> screenDetailVideo;
    engine::Ref<ScreenDetailCarousel> screenDetailCarousel;
    engine::Ref<ScreenPrepare> screenPrepare;
    engine::Ref<DialogApplyReminder> dialogApplyReminder;
    engine::Ref<AdManager> adManager;
    engine::Ref<AndroidWallpaperManager> wallpaperHelper;
    std::shared_ptr<const WallpaperItemList> wallpaperItemList;
    std::shared_ptr<const WallpaperItemList> wallpaperRemindApplyList;
    std::shared_ptr<platform::StringEvent> WallpaperChangedEvent;
    std::shared_ptr<const WallpaperCategory> CategoryPremium;
    bool DetailEnabled = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OpenScreenWallpapers();
    void OpenScreenHomeCategories();
    void OpenScreenDetail(const std::shared_ptr<const WallpaperItem>& item);
    void OpenScreenDetailFirstWallpaper();
    void OpenScreenDetailCarousel(const std::shared_ptr<const WallpaperCategory>& category);
    void ExitScreenDetail();
    void ExitScreenDetailCarousel();
    void ClickApplyScreenDetail();
    void OpenScreenPrepare();
    void ExitScreenPrepare();
    void ClickApplyScreenPrepare();
    void CarouselClickApply(const std::shared_ptr<const WallpaperItem>& item);
    void HomeClickWallpaper(const std::shared_ptr<const WallpaperItem>& item);
    void IncrementDetailSeenCount() { ++screenDetailOpenCount; }
    void OnWallpaperChanged(const std::string& wallpaperName);
    void ApplyWallpaperScene(const std::string& sceneName);
    void ApplyWallpaperFromScenePath(const std::string& scenePath);
    void ApplyFirstWallpaper();
    const std::shared_ptr<const WallpaperItemList>& GetWallpaperItemList() const { return wallpaperItemList; }

    // The after-detail reminder's test: the truncating remainder of count by frequency (the count
    // itself for a frequency of 0) equals the minimum, no wallpaper was ever applied, and the count
    // has reached the minimum.
    static bool ReminderDueAfterDetail(int32_t count, int64_t minimum, int64_t frequency, bool neverApplied);

    int32_t ScreenDetailOpenCount() const { return screenDetailOpenCount; }
    int32_t DialogApplyReminderOpenCount() const { return dialogApplyReminderOpenCount; }
    const std::shared_ptr<const WallpaperItem>& SelectedWallpaper() const { return selectedWallpaper; }

private:
    void ApplySelectedWallpaper();
    void ShowApplyReminderIfNeeded();
    void ShowApplyReminderCarousel();
    void OpenCarousel(const std::shared_ptr<const WallpaperCategory>& category);
    // Waits 0.3 s of frame time, then opens the carousel on the category.
    engine::Routine ExecuteAfterDelay(std::shared_ptr<const WallpaperCategory> category);
    void OpenDialogApplyReminderWithRandomWallpaper();
    void OpenDialogApplyReminder(const std::shared_ptr<const WallpaperItem>& wallpaper);

    std::shared_ptr<const WallpaperItem> selectedWallpaper;
    int32_t screenDetailOpenCount = 0;
    int32_t dialogApplyReminderOpenCount = 0;
    int32_t dialogApplyRedminLastWlpIndex = -1;
    std::shared_ptr<platform::StringEvent> subscribedEvent;
};

}  // namespace app
