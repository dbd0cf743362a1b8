#include "app/catalog/WallpapersUI.h"

#include "app/ads/AdManager.h"
#include "app/catalog/DialogApplyReminder.h"
#include "app/catalog/ScreenWallpapers.h"
#include "app/core/AndroidWallpaperManager.h"
#include "app/core/StorageHelper.h"
#include "app/core/Utils.h"
#include "app/services/Constants.h"
#include "app/services/NotificationHelper.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "platform/RemoteConfigClient.h"
#include "platform/StoreReview.h"
#include "platform/StringEvent.h"

namespace app {

PELLAR_COMPONENT(WallpapersUI) {
    t.Field("screenWallpapers", &WallpapersUI::screenWallpapers);
    t.Field("dialogApplyReminder", &WallpapersUI::dialogApplyReminder);
    t.Field("adManager", &WallpapersUI::adManager);
    t.Field("wallpaperHelper", &WallpapersUI::wallpaperHelper);
    t.Field("wallpaperItemList", &WallpapersUI::wallpaperItemList);
    t.Field("wallpaperRemindApplyList", &WallpapersUI::wallpaperRemindApplyList);
    t.Field("WallpaperChangedEvent", &WallpapersUI::WallpaperChangedEvent);
    t.Operation("OpenScreenWallpapers", &WallpapersUI::OpenScreenWallpapers);
    t.Operation("ApplyFirstWallpaper", &WallpapersUI::ApplyFirstWallpaper);
    t.Operation("ApplyWallpaperScene", &WallpapersUI::ApplyWallpaperScene);
}

namespace {
int64_t ReadLong(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).LongValue(); }

template <class S>
void Close(const engine::Ref<S>& screen) {
    if (screen) screen->GetSceneObject()->SetActive(false);
}
template <class S>
bool IsActive(const engine::Ref<S>& screen) {
    return screen && screen->GetSceneObject()->ActiveSelf();
}
}  // namespace

void WallpapersUI::Start() { Close(screenWallpapers); }

void WallpapersUI::OnEnable() {
    if (WallpaperChangedEvent) {
        WallpaperChangedEvent->AddListener(this, &WallpapersUI::OnWallpaperChanged);
        subscribedEvent = WallpaperChangedEvent;
    }
}

void WallpapersUI::OnDisable() {
    if (subscribedEvent) subscribedEvent->RemoveListener(this, &WallpapersUI::OnWallpaperChanged);
    subscribedEvent.reset();
}

void WallpapersUI::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The back key never quits the app: on the list it offers a wallpaper, every time.
    if (IsActive(screenWallpapers)) OpenDialogApplyReminderWithRandomWallpaper();
}

void WallpapersUI::OpenScreenWallpapers() {
    if (screenWallpapers) screenWallpapers->Open();
}

// This layout has no home categories screen or carousel yet: the list stands in for both.
void WallpapersUI::OpenScreenHomeCategories() { OpenScreenWallpapers(); }

void WallpapersUI::OpenScreenDetailFirstWallpaper() { OpenScreenWallpapers(); }

void WallpapersUI::ExitScreenDetail() {
    OpenScreenWallpapers();
    ShowApplyReminderIfNeeded();
}

void WallpapersUI::HomeClickWallpaper(const std::shared_ptr<const WallpaperItem>& item) {
    selectedWallpaper = item;
    if (adManager) adManager->ShowInterstitialHome();
    if (item) ApplyWallpaperScene(item->SceneName());
}

void WallpapersUI::OnWallpaperChanged(const std::string&) {
    // After a change the user gets the rating request (asked by the bridge) or this interstitial.
    if (!platform::StoreReview::Instance().CanRequestReview() && adManager) adManager->ShowInterstitialPreview();
    NotificationHelper().RemovePendingRemindApplyNotifications();
}

void WallpapersUI::ApplyWallpaperScene(const std::string& sceneName) {
    if (wallpaperHelper) wallpaperHelper->SelectWallpaper(sceneName);
}

void WallpapersUI::ApplyWallpaperFromScenePath(const std::string& scenePath) {
    ApplyWallpaperScene(Utils::GetSceneNameFromScenePath(scenePath));
}

void WallpapersUI::ApplyFirstWallpaper() {
    if (!wallpaperItemList || wallpaperItemList->wallpapers.empty()) return;
    ApplyWallpaperScene(wallpaperItemList->wallpapers[0]->SceneName());
}

bool WallpapersUI::ReminderDueAfterDetail(int32_t count, int64_t minimum, int64_t frequency, bool neverApplied) {
    // C++ '%' truncates, so the remainder's sign follows the count.
    int64_t remainder = frequency == 0 ? count : count % frequency;
    return remainder == minimum && neverApplied && count >= minimum;
}

void WallpapersUI::ShowApplyReminderIfNeeded() {
    int64_t minimum = ReadLong(Constants::RC_REMINDER_APPLY_WLP_SEEN_MIN);
    int64_t frequency = ReadLong(Constants::RC_REMINDER_APPLY_FREQUENCY);
    if (!ReminderDueAfterDetail(screenDetailOpenCount, minimum, frequency, StorageHelper::IsWallpaperNeverApplied())) return;
    if (!wallpaperItemList || wallpaperItemList->wallpapers.size() < 2) return;
    OpenDialogApplyReminder(wallpaperItemList->wallpapers[static_cast<size_t>(dialogApplyReminderOpenCount % 2)]);
}

void WallpapersUI::OpenDialogApplyReminderWithRandomWallpaper() {
    if (!wallpaperRemindApplyList || wallpaperRemindApplyList->wallpapers.empty()) return;
    int n = static_cast<int>(wallpaperRemindApplyList->wallpapers.size());
    int index = engine::Random::Range(0, n);
    // One candidate cannot avoid itself; the redraw needs a second.
    while (n > 1 && index == dialogApplyRedminLastWlpIndex) index = engine::Random::Range(0, n);
    dialogApplyRedminLastWlpIndex = index;
    OpenDialogApplyReminder(wallpaperRemindApplyList->wallpapers[static_cast<size_t>(index)]);
}

void WallpapersUI::OpenDialogApplyReminder(const std::shared_ptr<const WallpaperItem>& wallpaper) {
    if (!dialogApplyReminder) return;
    dialogApplyReminder->GetSceneObject()->SetActive(true);
    dialogApplyReminder->Show(wallpaper);
    ++dialogApplyReminderOpenCount;
}

}  // namespace app
