/*
 * Moves the user between the catalog's screens and turns a chosen wallpaper into an apply. A tap
 * in the list or an apply in the carousel stores the item in selectedWallpaper; the prepare screen
 * opens on it, and its confirmation sends the scene name through ApplyWallpaperScene to the
 * wallpaper helper. A completed change comes back as WallpaperChangedEvent, which updates the
 * carousel and clears pending reminders. Leaving a detail or the carousel also checks whether the
 * apply reminder is due, using one shared count of details seen and thresholds from remote config.
 */
#include "app/catalog/WallpapersUI.h"

#include "app/ads/AdManager.h"
#include "app/catalog/DialogApplyReminder.h"
#include "app/catalog/ScreenDetail.h"
#include "app/catalog/ScreenDetailCarousel.h"
#include "app/catalog/ScreenDetailVideo.h"
#include "app/catalog/ScreenHomeCategories.h"
#include "app/catalog/ScreenPrepare.h"
#include "app/catalog/ScreenWallpapers.h"
#include "app/core/AndroidWallpaperManager.h"
#include "app/core/StorageHelper.h"
#include "app/core/Utils.h"
#include "app/services/Constants.h"
#include "app/services/FbHelper.h"
#include "app/services/NotificationHelper.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/storereview/StoreReview.h"
#include "platform/events/StringEvent.h"

namespace app {

PELLAR_COMPONENT(WallpapersUI) {
    t.Field("screenHomeCategories", &WallpapersUI::screenHomeCategories);
    t.Field("screenWallpapers", &WallpapersUI::screenWallpapers);
    t.Field("screenDetail", &WallpapersUI::screenDetail);
    t.Field("screenDetailVideo", &WallpapersUI::screenDetailVideo);
    t.Field("screenDetailCarousel", &WallpapersUI::screenDetailCarousel);
    t.Field("screenPrepare", &WallpapersUI::screenPrepare);
    t.Field("dialogApplyReminder", &WallpapersUI::dialogApplyReminder);
    t.Field("adManager", &WallpapersUI::adManager);
    t.Field("wallpaperHelper", &WallpapersUI::wallpaperHelper);
    t.Field("wallpaperItemList", &WallpapersUI::wallpaperItemList);
    t.Field("wallpaperRemindApplyList", &WallpapersUI::wallpaperRemindApplyList);
    t.Field("WallpaperChangedEvent", &WallpapersUI::WallpaperChangedEvent);
    t.Field("CategoryPremium", &WallpapersUI::CategoryPremium);
    t.Field("DetailEnabled", &WallpapersUI::DetailEnabled);
    t.Operation("OpenScreenWallpapers", &WallpapersUI::OpenScreenWallpapers);
    t.Operation("OpenScreenHomeCategories", &WallpapersUI::OpenScreenHomeCategories);
    t.Operation("OpenScreenDetailFirstWallpaper", &WallpapersUI::OpenScreenDetailFirstWallpaper);
    t.Operation("ApplyFirstWallpaper", &WallpapersUI::ApplyFirstWallpaper);
    t.Operation("ApplyWallpaperScene", &WallpapersUI::ApplyWallpaperScene);
}

namespace {
int64_t ReadRemoteLong(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).LongValue(); }

// Deactivates only the scene object; a screen's own cleanup has to run separately, as
// ScreenWallpapers does with its ads before it reports a tap. An unset reference is ignored.
template <class S>
void Close(const engine::Ref<S>& screen) {
    if (screen) screen->GetSceneObject()->SetActive(false);
}
template <class S>
bool IsOpen(const engine::Ref<S>& screen) {
    return screen && screen->GetSceneObject()->ActiveSelf();
}
}  // namespace

void WallpapersUI::Start() {
    Close(screenHomeCategories);
    Close(screenWallpapers);
    Close(screenDetail);
    Close(screenDetailVideo);
    Close(screenDetailCarousel);
    Close(screenPrepare);
}

void WallpapersUI::OnEnable() {
    if (WallpaperChangedEvent) {
        WallpaperChangedEvent->AddListener(this, &WallpapersUI::OnWallpaperChanged);
        // Keeps the event that was actually subscribed to, so OnDisable removes the listener from
        // that one even if the public field has been replaced meanwhile.
        subscribedEvent = WallpaperChangedEvent;
    }
}

void WallpapersUI::OnDisable() {
    if (subscribedEvent) subscribedEvent->RemoveListener(this, &WallpapersUI::OnWallpaperChanged);
    subscribedEvent.reset();
}

void WallpapersUI::Update() {
    // The order of the tests below matters because a screen underneath can still be active:
    // OpenScreenPrepare, for one, does not itself deactivate the screen it covers.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The first matching rule only. The back key never quits the app: on the home screen or the
    // list it offers a wallpaper, every time.
    if (IsOpen(screenPrepare)) screenPrepare->Back();
    else if (IsOpen(screenDetail)) screenDetail->Back();
    else if (IsOpen(screenDetailCarousel)) screenDetailCarousel->Back();
    else if (IsOpen(screenHomeCategories) || IsOpen(screenWallpapers)) OpenDialogApplyReminderWithRandomWallpaper();
}

void WallpapersUI::OpenScreenWallpapers() {
    if (screenWallpapers) screenWallpapers->Open();
}

void WallpapersUI::OpenScreenHomeCategories() {
    if (screenHomeCategories) screenHomeCategories->Open();
}

void WallpapersUI::OpenScreenDetail(const std::shared_ptr<const WallpaperItem>& item) {
    if (screenDetailVideo) screenDetailVideo->Open(item);
    Close(screenWallpapers);
    // Counted on opening, so the check in ExitScreenDetail already includes the visit that is
    // ending.
    ++screenDetailOpenCount;
}

// Opens the premium category's carousel at once, without the interstitial and delay of
// OpenScreenDetailCarousel.
void WallpapersUI::OpenScreenDetailFirstWallpaper() { OpenCarousel(CategoryPremium); }

void WallpapersUI::OpenScreenDetailCarousel(const std::shared_ptr<const WallpaperCategory>& category) {
    // Over a shown interstitial the carousel opens a moment later, so it does not build under the ad.
    if (adManager && adManager->ShowInterstitialHome()) StartRoutine(ExecuteAfterDelay(category));
    else OpenCarousel(category);
}

// The category is taken by value because the routine outlives the call that started it: a
// reference to the caller's pointer could dangle by the time the wait ends.
engine::Routine WallpapersUI::ExecuteAfterDelay(std::shared_ptr<const WallpaperCategory> category) {
    co_await engine::WaitForSeconds(0.3f);
    OpenCarousel(category);
}

void WallpapersUI::OpenCarousel(const std::shared_ptr<const WallpaperCategory>& category) {
    if (screenDetailCarousel && category) screenDetailCarousel->Open(category);
}

void WallpapersUI::ExitScreenDetailCarousel() {
    OpenScreenHomeCategories();
    ShowApplyReminderCarousel();
    Close(screenDetailCarousel);
}

void WallpapersUI::ClickApplyScreenDetail() {
    if (adManager) adManager->ShowInterstitialDetail();
    OpenScreenPrepare();
}

// Uses selectedWallpaper as it stands, so it must be set beforehand, as HomeClickWallpaper and
// CarouselClickApply do.
void WallpapersUI::OpenScreenPrepare() {
    if (adManager) adManager->HideBannerDetail();
    if (screenPrepare) screenPrepare->Open(selectedWallpaper);
}

void WallpapersUI::ExitScreenPrepare() {
    Close(screenPrepare);
    // Both, whichever lies beneath: each restores only what it owns.
    if (screenDetailVideo) screenDetailVideo->OnReturnFromSetupScreen();
    if (screenDetailCarousel) screenDetailCarousel->OnReturnFromSetupScreen();
}

void WallpapersUI::ClickApplyScreenPrepare() {
    FbHelper::LogClickEvent("prepare", "apply");
    if (screenPrepare) screenPrepare->Back();
    if (adManager) adManager->ShowInterstitialSetup();
    // Runs whether or not the interstitial was shown, since its result is not looked at.
    ApplySelectedWallpaper();
}

void WallpapersUI::ApplySelectedWallpaper() {
    if (selectedWallpaper) ApplyWallpaperScene(selectedWallpaper->SceneName());
}

void WallpapersUI::CarouselClickApply(const std::shared_ptr<const WallpaperItem>& item) {
    selectedWallpaper = item;
    if (adManager) adManager->ShowInterstitialDetail();
    OpenScreenPrepare();
}

void WallpapersUI::ExitScreenDetail() {
    OpenScreenWallpapers();
    ShowApplyReminderIfNeeded();
    Close(screenDetail);
    Close(screenDetailVideo);
}

void WallpapersUI::HomeClickWallpaper(const std::shared_ptr<const WallpaperItem>& item) {
    selectedWallpaper = item;
    if (adManager) adManager->ShowInterstitialHome();
    // With details off, the tap applies at once and skips the prepare screen; selectedWallpaper is
    // set either way.
    if (DetailEnabled) OpenScreenDetail(item);
    else if (item) ApplyWallpaperScene(item->SceneName());
}

void WallpapersUI::OnWallpaperChanged(const std::string& wallpaperName) {
    if (screenDetailCarousel) screenDetailCarousel->SetCurrentWallpaper(wallpaperName);
    // After a change the user gets the rating request (asked by the bridge) or this interstitial.
    if (!platform::StoreReview::Instance().CanRequestReview() && adManager) adManager->ShowInterstitialPreview();
    NotificationHelper().RemovePendingRemindApplyNotifications();
}

// The applying methods of this class all end here. The helper stores and loads by scene name, not
// by path, which is why ApplyWallpaperFromScenePath converts first.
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

// While nothing has been applied, a minimum of 2 and a frequency of 5 make counts 2, 7 and 12 due,
// since each leaves 2. A frequency of 0 skips the division, which would be undefined, and leaves
// only the count equal to the minimum. A minimum that is not below a positive frequency never
// matches: 3 % 3 is 0, not 3.
bool WallpapersUI::ReminderDueAfterDetail(int32_t count, int64_t minimum, int64_t frequency, bool neverApplied) {
    // C++ '%' truncates, so the remainder's sign follows the count.
    int64_t remainder = frequency == 0 ? count : count % frequency;
    return remainder == minimum && neverApplied && count >= minimum;
}

void WallpapersUI::ShowApplyReminderIfNeeded() {
    int64_t minimum = ReadRemoteLong(Constants::RC_REMINDER_APPLY_WLP_SEEN_MIN);
    int64_t frequency = ReadRemoteLong(Constants::RC_REMINDER_APPLY_FREQUENCY);
    if (!ReminderDueAfterDetail(screenDetailOpenCount, minimum, frequency, StorageHelper::IsWallpaperNeverApplied())) return;
    if (!wallpaperItemList || wallpaperItemList->wallpapers.size() < 2) return;
    // Alternates between the first two items by the parity of all reminders opened so far: count 0
    // gives item 0, count 1 gives item 1. Random reminders raise the same count, so one in between
    // shifts the turn.
    OpenDialogApplyReminder(wallpaperItemList->wallpapers[static_cast<size_t>(dialogApplyReminderOpenCount % 2)]);
}

void WallpapersUI::ShowApplyReminderCarousel() {
    int64_t minimum = ReadRemoteLong(Constants::RC_REMINDER_APPLY_WLP_SEEN_MIN);
    if (!StorageHelper::IsWallpaperNeverApplied() || screenDetailOpenCount < minimum) return;
    // Restarting from 0 spaces the reminders: with a minimum of 3, three more details must be
    // counted before the next one. The after-detail check reads the same count, so it starts over
    // too.
    screenDetailOpenCount = 0;
    OpenDialogApplyReminderWithRandomWallpaper();
}

void WallpapersUI::OpenDialogApplyReminderWithRandomWallpaper() {
    if (!wallpaperRemindApplyList || wallpaperRemindApplyList->wallpapers.empty()) return;
    int n = static_cast<int>(wallpaperRemindApplyList->wallpapers.size());
    // The last index starts at -1, which no list index equals, so the first draw stands. With
    // three candidates and 1 shown last, drawing repeats until it gives 0 or 2.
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
    // Counts only dialogs really opened; with no dialog set, the method has already returned.
    ++dialogApplyReminderOpenCount;
}

}  // namespace app
