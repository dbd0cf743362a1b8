/*
 * Shows one wallpaper full screen and runs the ad beside it. Open does the set-up in a fixed
 * order: it stores the wallpaper, reads the layout name, activates the matching variant, starts
 * the video or the still, tints the apply button and picks the ad. The variant that BindViewHolder
 * leaves active is shared state: later steps look at it for the button, the ad's kind and its
 * parent. Back ends the visit by hiding the banner, stopping the player and handing control to
 * wallpapersUI.
 */
#include "app/catalog/ScreenDetailVideo.h"

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/catalog/ScreenDetailViewHolder.h"
#include "app/catalog/WallpaperCaption.h"
#include "app/catalog/WallpapersUI.h"
#include "app/services/Constants.h"
#include "app/services/FbHelper.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "platform/remoteconfig/ConfigValue.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

// The strings are independent of the C++ identifiers: renaming a member leaves its registered name
// as it was, and changing a string alters what the component is known by.
PELLAR_COMPONENT(ScreenDetailVideo) {
    t.Field("wallpapersUI", &ScreenDetailVideo::wallpapersUI);
    t.Field("caption", &ScreenDetailVideo::caption);
    t.Field("videoPlayer", &ScreenDetailVideo::videoPlayer);
    t.Field("imagePreview", &ScreenDetailVideo::imagePreview);
    t.Field("adManager", &ScreenDetailVideo::adManager);
    t.Field("layoutBannerBottom", &ScreenDetailVideo::layoutBannerBottom);
    t.Field("layoutNativeBottom", &ScreenDetailVideo::layoutNativeBottom);
    t.Field("layoutNativeMid", &ScreenDetailVideo::layoutNativeMid);
    t.Operation("Back", &ScreenDetailVideo::Back);
    t.Operation("OnClickApplyButton", &ScreenDetailVideo::OnClickApplyButton);
    t.Operation("ApplyWallpaper", &ScreenDetailVideo::ApplyWallpaper);
}

namespace {
platform::ConfigValue Read(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key); }

bool IsActive(const engine::Ref<ScreenDetailViewHolder>& holder) { return holder && holder->GetSceneObject()->ActiveSelf(); }
}  // namespace

bool ScreenDetailVideo::IsNativeAdEnabled(const std::string& layoutName) {
    return layoutName == Constants::RC_DETAIL_LAYOUT_TYPE_NATIVE_BOTTOM || layoutName == Constants::RC_DETAIL_LAYOUT_TYPE_NATIVE_MID;
}

// Before any opening the variant is the one of no layout name: native bottom.
void ScreenDetailVideo::Awake() { BindViewHolder(""); }

// Two names are matched and everything else falls through to native bottom, so an unknown remote
// value still gives a usable screen.
void ScreenDetailVideo::BindViewHolder(const std::string& layoutName) {
    if (layoutName == Constants::RC_DETAIL_LAYOUT_TYPE_NATIVE_MID) viewHolder = layoutNativeMid;
    else if (layoutName == Constants::RC_DETAIL_LAYOUT_TYPE_BANNER_BOTTOM) viewHolder = layoutBannerBottom;
    else viewHolder = layoutNativeBottom;
    // Each assigned variant is switched on or off by comparing it with the chosen one, so at most
    // one stays active. If the chosen variant is unassigned, the others are all switched off and
    // viewHolder is empty, which is why its users test it first.
    for (const auto* holder : {&layoutBannerBottom, &layoutNativeBottom, &layoutNativeMid})
        if (*holder) (*holder)->GetSceneObject()->SetActive(holder->Get() == viewHolder.Get());
}

void ScreenDetailVideo::Open(const std::shared_ptr<const WallpaperItem>& item) {
    wallpaper = item;
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    // The name is kept for Back, which decides about reloading the ad by the layout of this
    // opening even if the remote value has changed since. Binding must come before the button tint
    // and DisplayAd, as both depend on the variant it activates.
    firebaseLayoutType = Read(Constants::RC_DETAIL_LAYOUT).StringValue();
    BindViewHolder(firebaseLayoutType);
    if (caption && wallpaper) caption->Show(*wallpaper);
    // The video needs a wallpaper, a clip and a player; if one is missing the still takes over.
    // The still is disabled while the video plays and enabled again here, since the same screen
    // object serves one opening after another.
    if (wallpaper && wallpaper->previewVideo && videoPlayer) {
        videoPlayer->GetSceneObject()->SetActive(true);
        videoPlayer->SetClip(wallpaper->previewVideo);
        videoPlayer->Play();
        if (imagePreview) imagePreview->SetEnabled(false);
    } else if (imagePreview) {
        imagePreview->SetColor(engine::Color::White());
        imagePreview->SetTexture(wallpaper ? wallpaper->preview : nullptr);
        imagePreview->SetEnabled(true);
    }
    if (viewHolder && viewHolder->btnApply) {
        // Used whether the parse succeeded or not: a bad text leaves transparent black.
        engine::Color color(0, 0, 0, 0);
        engine::ColorUtility::TryParseHtmlString(Read(Constants::RC_DETAIL_BTN_APPLY_COLOR).StringValue(), color);
        if (auto* image = viewHolder->btnApply->GetSceneObject()->GetComponent<engine::ui::Image>()) image->SetColor(color);
    }
    DisplayAd();
    FbHelper::LogScreenViewEvent("detail", wallpaper ? wallpaper->SceneName() : std::string());
}

void ScreenDetailVideo::DisplayAd() {
    bool native;
    if (Read(Constants::RC_DETAIL_ROTATE_ADS).BooleanValue()) {
        // Rotation swaps the kinds: the banner variant gets the native ad and the native ones the banner.
        native = IsActive(layoutBannerBottom);
    } else {
        // With rotation off the layout has no say in the kind of ad: the remote flag alone
        // decides, and the editor takes the native path whatever the flag.
        native = Read(Constants::RC_NATIVE_DETAIL_ENABLED).BooleanValue() || engine::Application::IsEditor();
    }
    if (native) DisplayNative();
    else DisplayBanner();
}

void ScreenDetailVideo::DisplayNative() {
    if (!adManager) return;
    AdmobNativeLoader* loader = adManager->GetNativeDetail();
    bool loaded = loader && loader->IsLoaded();
    // Without a loaded ad only the editor goes on, and it gets the view with its button colour but
    // no ad content.
    if (!loaded && !engine::Application::IsEditor()) return;
    // The view is made once and reused by later calls. Its parent is the variant's own ad slot, or
    // the whole screen where the variant names none.
    if (!nativeView) {
        engine::SceneObject* parent = viewHolder && viewHolder->adParent ? viewHolder->adParent.Get() : GetSceneObject();
        nativeView = adManager->CreateNativeDetail(parent);
        if (nativeView) nativeView->SetActive(true);
    }
    if (!nativeView) return;
    if (auto* presenter = nativeView->GetComponent<AdmobNativePresenter>()) {
        presenter->SetCtaColor(Read(Constants::RC_NATIVE_DETAIL_CTA_COLOR).StringValue());
        if (loaded) presenter->DisplayAd(loader->GetNativeAdAndIncrementViewCount());
    }
}

void ScreenDetailVideo::DisplayBanner() {
    if (adManager) adManager->ShowBannerDetail();
}

void ScreenDetailVideo::OnClickApplyButton() {
    FbHelper::LogClickEvent("detail", "apply");
    if (wallpapersUI) wallpapersUI->ClickApplyScreenDetail();
}

// Hands the scene name over directly, whereas OnClickApplyButton leaves the choice of scene to
// wallpapersUI. Both log the same event, and here it is logged even when no wallpaper is set and
// nothing gets applied.
void ScreenDetailVideo::ApplyWallpaper() {
    FbHelper::LogClickEvent("detail", "apply");
    if (wallpapersUI && wallpaper) wallpapersUI->ApplyWallpaperScene(wallpaper->SceneName());
}

void ScreenDetailVideo::OnReturnFromSetupScreen() {
    if (IsActive(layoutBannerBottom) && adManager) adManager->ShowBannerDetail();
}

void ScreenDetailVideo::Back() {
    if (adManager) adManager->HideBannerDetail();
    // The player is stopped before its target texture is released, so the texture is not given up
    // under a running video.
    if (videoPlayer) {
        videoPlayer->Stop();
        if (videoPlayer->TargetTexture()) videoPlayer->TargetTexture()->Release();
    }
    if (IsNativeAdEnabled(firebaseLayoutType) && adManager) adManager->ReloadNativeDetail();
    if (wallpapersUI) wallpapersUI->ExitScreenDetail();
}

}  // namespace app
