/*
 * Fills and shows the flat wallpaper list together with its home ad. Open builds the rows until
 * that has succeeded once, shows the screen and then picks the ad, so later calls reuse the rows
 * but choose the ad afresh. A tap on a row first hides the banner and reloads the native ad
 * through Close, then hands the item to the navigator, which decides between the detail screen and
 * a direct apply. The button list ties building to teardown: it records where click handlers were
 * added so that OnDestroy can take them off.
 */
#include "app/catalog/ScreenWallpapers.h"

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/catalog/WallpaperCaption.h"
#include "app/catalog/WallpaperListItem.h"
#include "app/catalog/WallpapersUI.h"
#include "app/core/Globals.h"
#include "app/services/Constants.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

PELLAR_COMPONENT(ScreenWallpapers) {
    t.Field("wallpapersUI", &ScreenWallpapers::wallpapersUI);
    t.Field("adManager", &ScreenWallpapers::adManager);
    t.Field("itemsParent", &ScreenWallpapers::itemsParent);
    t.Field("itemTemplate", &ScreenWallpapers::itemTemplate);
    t.Operation("Open", &ScreenWallpapers::Open);
}

namespace {
constexpr const char* SCENE_FOLDER = "WallpaperThemes/";
constexpr int LIST_CLICK_TAG = 1;

engine::SceneObject* ChildNamed(engine::SceneObject& parent, const char* name) {
    for (const auto& child : parent.Children())
        if (child->name == name) return child.get();
    return nullptr;
}
}  // namespace

void ScreenWallpapers::Open() {
    if (!initialized) initList();
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    if (Globals::IsFirebaseInitialized())
        platform::AnalyticsClient::Instance().LogEvent("screen_view", "screen_name", "screen_wallpapers");
    DisplayAd();
}

void ScreenWallpapers::initList() {
    engine::SceneObject* parent = itemsParent.Get();
    // Leaves initialized false while a needed reference is unset, so the next Open tries again.
    if (!parent || !itemTemplate || !wallpapersUI) return;
    for (const auto& child : parent->Children()) engine::Object::Destroy(child.get());
    const auto& list = wallpapersUI->GetWallpaperItemList();
    if (list) {
        for (const auto& item : list->wallpapers) {
            // The folder may stand anywhere in the path: "Scenes/WallpaperThemes/Rain" gets a row,
            // "Scenes/Rain" does not.
            if (!item || item->scene.ScenePath().find(SCENE_FOLDER) == std::string::npos) continue;
            std::string sceneName = item->SceneName();
            engine::SceneObject* row = engine::Object::Instantiate(*itemTemplate, parent);
            row->name = sceneName;  // readable paths in scenarios and logs
            if (auto* listItem = row->GetComponent<WallpaperListItem>()) {
                if (listItem->uiText) listItem->uiText->SetText(item->DisplayTitle());
                listItem->sceneName = sceneName;
            }
            if (auto* caption = row->GetComponent<WallpaperCaption>()) caption->Show(*item);
            if (auto* button = row->GetComponent<engine::ui::Button>()) {
                // The handler copies the shared pointer, which keeps the item alive as long as the
                // handler exists, but it holds this as a raw pointer, hence the removal in
                // OnDestroy.
                button->OnClick().Add(this, LIST_CLICK_TAG, [this, item] { OnListItemClick(item); });
                // Only rows with a button are recorded, so RowCount leaves out a row whose
                // template lacks one.
                buttons.emplace_back(button);
            }
            if (engine::SceneObject* image = ChildNamed(*row, "Image"))
                if (auto* element = image->GetComponent<engine::ui::Image>()) element->SetTexture(item->preview);
            row->SetActive(true);
        }
    }
    initialized = true;
}

void ScreenWallpapers::OnDestroy() {
    for (const auto& button : buttons)
        if (button) button->OnClick().Remove(this, LIST_CLICK_TAG);
    buttons.clear();
}

void ScreenWallpapers::OnListItemClick(const std::shared_ptr<const WallpaperItem>& item) {
    Close();
    if (wallpapersUI) wallpapersUI->HomeClickWallpaper(item);
}

// Deals with the ads only; the screen object is deactivated by the navigator in OpenScreenDetail.
void ScreenWallpapers::Close() {
    if (!adManager) return;
    adManager->HideBannerHome();
    adManager->ReloadNativeHome();
}

void ScreenWallpapers::DisplayAd() {
    bool nativeOn = platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NATIVE_HOME_ENABLED).BooleanValue();
    // The editor takes the native path whatever the flag says, and DisplayNative then shows the
    // view even with no ad loaded.
    if (nativeOn || engine::Application::IsEditor()) DisplayNative();
    else DisplayBanner();
}

void ScreenWallpapers::DisplayNative() {
    if (!adManager) return;
    AdmobNativeLoader* loader = adManager->GetNativeHome();
    bool loaded = loader && loader->IsLoaded();
    if (!loaded && !engine::Application::IsEditor()) return;
    // The view is created once and kept, so later opens only refresh its colour and ad.
    if (!nativeView) {
        nativeView = adManager->CreateNativeHome(GetSceneObject());
        if (nativeView) nativeView->SetActive(true);
    }
    if (!nativeView) return;
    if (auto* presenter = nativeView->GetComponent<AdmobNativePresenter>()) {
        presenter->SetCtaColor(platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NATIVE_HOME_CTA_COLOR).StringValue());
        // A true loaded implies a non-null loader; in the editor this point can be reached without
        // one.
        if (loaded) presenter->DisplayAd(loader->GetNativeAdAndIncrementViewCount());
    }
}

void ScreenWallpapers::DisplayBanner() {
    if (adManager) adManager->ShowBannerHome();
}

}  // namespace app
