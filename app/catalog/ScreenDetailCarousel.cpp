/*
 * Shows a category as swipeable pages, one per wallpaper, with a single video player and a single
 * native ad view shared by them all. Page index and wallpaper index are the same number
 * throughout. Open builds the pages and then calls OnDetailPageChanged for page 0, the same path a
 * finished swipe takes: it moves the video, refreshes the apply button, counts the view and asks
 * for an ad. The ad arrives through a listener on the detail loader, which Back and OnDestroy
 * remove.
 */
#include "app/catalog/ScreenDetailCarousel.h"

#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/ads/Session.h"
#include "app/catalog/DetailCarouselItem.h"
#include "app/catalog/WallpaperCaption.h"
#include "app/catalog/WallpapersUI.h"
#include "app/core/StorageHelper.h"
#include "app/services/Constants.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/FileUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/video/VideoPlayer.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

PELLAR_COMPONENT(ScreenDetailCarousel) {
    t.Field("wallpapersUI", &ScreenDetailCarousel::wallpapersUI);
    t.Field("adManager", &ScreenDetailCarousel::adManager);
    t.Field("horizontalList", &ScreenDetailCarousel::horizontalList);
    t.Field("itemTemplate", &ScreenDetailCarousel::itemTemplate);
    t.Field("videoPlayer", &ScreenDetailCarousel::videoPlayer);
    t.Field("adParent", &ScreenDetailCarousel::adParent);
    t.Field("applyButton", &ScreenDetailCarousel::applyButton);
    t.Field("currentBadge", &ScreenDetailCarousel::currentBadge);
    t.Operation("Back", &ScreenDetailCarousel::Back);
    t.Operation("OnClickApplyButton", &ScreenDetailCarousel::OnClickApplyButton);
}

AdmobNativeLoader* ScreenDetailCarousel::DetailLoader() const { return adManager ? adManager->GetNativeDetail() : nullptr; }

// Both registrations point at this object, so they have to go before it does, or a later ad or
// swipe would call into a destroyed screen.
void ScreenDetailCarousel::OnDestroy() {
    if (AdmobNativeLoader* loader = DetailLoader()) loader->UnregisterAdListener(this, &ScreenDetailCarousel::OnNativeAdLoaded);
    if (horizontalList) horizontalList->OnSelectionChangeEndEvent().Remove(this, &ScreenDetailCarousel::OnDetailPageChanged);
}

void ScreenDetailCarousel::Open(const std::shared_ptr<const WallpaperCategory>& category) {
    wallpaperCategory = category;
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    engine::ui::HorizontalScrollSnap* list = horizontalList.Get();
    if (!list || !category) return;

    std::vector<engine::SceneObject*> removed;
    list->RemoveAllChildren(removed);
    // The list only hands back the pages it let go; destroying them is left to this loop.
    for (engine::SceneObject* page : removed) engine::Object::Destroy(page);
    if (itemTemplate) {
        for (const auto& wallpaper : category->Wallpapers) {
            // A null wallpaper still gets a page. Skipping it would shift the pages after it away
            // from their wallpapers' indices.
            engine::SceneObject* page = engine::Object::Instantiate(*itemTemplate, GetSceneObject());
            if (wallpaper) page->name = wallpaper->SceneName();  // readable paths in scenarios
            if (auto* caption = page->GetComponent<WallpaperCaption>(); caption && wallpaper) caption->Show(*wallpaper);
            if (auto* item = page->GetComponent<DetailCarouselItem>()) {
                // Each page gets its still now, so that a neighbour sliding into view has its
                // picture before its own turn comes.
                if (item->previewImage && wallpaper) item->previewImage->SetTexture(wallpaper->preview);
                // The pages share one video texture, so a raw image left on would show another
                // page's video.
                if (item->previewVideoTexture) item->previewVideoTexture->GetSceneObject()->SetActive(false);
            }
            page->SetActive(true);
            list->AddChild(page);
        }
    }
    // Clears the registration of an earlier Open, so that one swipe is not handled twice. It also
    // drops the handlers of any other listener on this event.
    list->OnSelectionChangeEndEvent().RemoveAll();
    list->OnSelectionChangeEndEvent().Add(this, &ScreenDetailCarousel::OnDetailPageChanged);
    // With -1 as the previous page, the call for page 0 below is not taken for a repeat, and there
    // is no old video to stop.
    previousDetailIndex = -1;
    currentDetailIndex = 0;
    // Nothing set yet leaves no live file; reading one that is not there would log an error.
    currentWallpaper.clear();
    if (engine::FileUtil::Exists(StorageHelper::WallpaperFilePath(StorageHelper::WALLPAPER_FILE_LIVE)))
        currentWallpaper = StorageHelper::ReadWallpaperLive().value_or(std::string());
    // Comes last because it reads the pages, the indices and currentWallpaper set above.
    OnDetailPageChanged(0);
}

// Updates the button and badge from the given name without reading the live file again.
void ScreenDetailCarousel::SetCurrentWallpaper(const std::string& sceneName) {
    currentWallpaper = sceneName;
    ShowApplyState();
}

void ScreenDetailCarousel::ShowApplyState() {
    bool current = false;
    if (wallpaperCategory && currentDetailIndex >= 0 && static_cast<size_t>(currentDetailIndex) < wallpaperCategory->Wallpapers.size()) {
        const auto& wallpaper = wallpaperCategory->Wallpapers[static_cast<size_t>(currentDetailIndex)];
        // An empty currentWallpaper means none is set and matches no page. The apply button then
        // shows and the badge stays hidden, as they do for an index out of range.
        current = wallpaper && !currentWallpaper.empty() && wallpaper->SceneName() == currentWallpaper;
    }
    if (applyButton) applyButton->SetActive(!current);
    if (currentBadge) currentBadge->SetActive(current);
}

void ScreenDetailCarousel::OnDetailPageChanged(int page) {
    // A swipe that ends on the page it began on changes nothing: the video plays on and no further
    // view is counted.
    if (page == previousDetailIndex) return;
    currentDetailIndex = page;
    // Going from page 2 to page 3 stops 2, starts 3 and then records 3 as previous. The stop has
    // to come first, since it halts the one shared player and would otherwise cut off the video
    // just started.
    if (previousDetailIndex >= 0) StopVideo(previousDetailIndex);
    if (currentDetailIndex >= 0) StartVideo(currentDetailIndex);
    previousDetailIndex = page;
    ShowApplyState();
    if (wallpapersUI) wallpapersUI->IncrementDetailSeenCount();
    DisplayNativeWhenReady();
}

// Gives null for a negative index, one past the last page, an empty slot or a page without the
// component, so callers need only one check.
DetailCarouselItem* ScreenDetailCarousel::Page(int index) const {
    if (!horizontalList || index < 0) return nullptr;
    const auto& pages = horizontalList->ChildObjects();
    if (static_cast<size_t>(index) >= pages.size() || !pages[static_cast<size_t>(index)]) return nullptr;
    return pages[static_cast<size_t>(index)]->GetComponent<DetailCarouselItem>();
}

void ScreenDetailCarousel::StartVideo(int index) {
    DetailCarouselItem* item = Page(index);
    if (!item || !wallpaperCategory || static_cast<size_t>(index) >= wallpaperCategory->Wallpapers.size()) return;
    const auto& wallpaper = wallpaperCategory->Wallpapers[static_cast<size_t>(index)];
    if (!wallpaper) return;
    // A page with a clip shows the shared texture and plays. One without a clip, or with no player
    // to run it, falls back to its still, with colour, texture and visibility set afresh.
    if (wallpaper->previewVideo && videoPlayer) {
        if (item->previewVideoTexture) item->previewVideoTexture->GetSceneObject()->SetActive(true);
        videoPlayer->GetSceneObject()->SetActive(true);
        videoPlayer->SetClip(wallpaper->previewVideo);
        videoPlayer->Play();
    } else if (item->previewImage) {
        item->previewImage->SetColor(engine::Color::White());
        item->previewImage->SetTexture(wallpaper->preview);
        item->previewImage->SetEnabled(true);
    }
}

// The page's own parts are reset only if it still exists, but the player is stopped either way.
void ScreenDetailCarousel::StopVideo(int index) {
    if (DetailCarouselItem* item = Page(index)) {
        if (item->previewImage) item->previewImage->SetEnabled(true);
        if (item->previewVideoTexture) item->previewVideoTexture->GetSceneObject()->SetActive(false);
    }
    StopPlayer();
}

void ScreenDetailCarousel::StopPlayer() {
    if (!videoPlayer) return;
    videoPlayer->Stop();
    // The texture serves every page, so it is released with each stop instead of being kept for
    // the page just left.
    if (videoPlayer->TargetTexture()) videoPlayer->TargetTexture()->Release();
}

void ScreenDetailCarousel::DisplayNativeWhenReady() {
    // Checked on each page change, so a view already on screen goes away at the next swipe once
    // ads are hidden.
    if (Session::AdsHidden()) {
        if (nativeView) nativeView->SetActive(false);
        return;
    }
    // At most one pending registration; an ad already held is displayed again at once.
    if (AdmobNativeLoader* loader = DetailLoader()) {
        loader->UnregisterAdListener(this, &ScreenDetailCarousel::OnNativeAdLoaded);
        loader->RegisterAdListener(this, &ScreenDetailCarousel::OnNativeAdLoaded);
    }
}

void ScreenDetailCarousel::OnNativeAdLoaded(AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>& nativeAd) {
    // The view is created with the first ad and reused for later ones. If it cannot be created,
    // this ad is dropped and the next one tries again.
    if (!nativeView && adManager) {
        nativeView = adManager->CreateNativeCarousel(adParent.Get());
        if (nativeView) nativeView->SetActive(true);
    }
    if (!nativeView) return;
    if (auto* presenter = nativeView->GetComponent<AdmobNativePresenter>()) {
        // Read for every ad, so a changed remote value takes effect with the next one.
        presenter->SetCtaColor(platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NATIVE_DETAIL_CTA_COLOR).StringValue());
        presenter->DisplayAd(nativeAd);
    }
    nativeView->SetActive(true);
}

void ScreenDetailCarousel::OnClickApplyButton() {
    // Hidden before the checks below, so the ad goes even when nothing can be applied.
    // OnReturnFromSetupScreen brings it back.
    if (nativeView) nativeView->SetActive(false);
    if (!wallpapersUI || !wallpaperCategory || !horizontalList) return;
    // Asks the list for its page at the moment of the click instead of using currentDetailIndex,
    // which changes only when a selection change has ended.
    int page = horizontalList->CurrentPage();
    if (page < 0 || static_cast<size_t>(page) >= wallpaperCategory->Wallpapers.size()) return;
    wallpapersUI->CarouselClickApply(wallpaperCategory->Wallpapers[static_cast<size_t>(page)]);
}

void ScreenDetailCarousel::OnReturnFromSetupScreen() {
    // Ads may have become hidden in the meantime, so the limit is checked again before the view
    // returns.
    if (!Session::AdsHidden() && nativeView) nativeView->SetActive(true);
}

void ScreenDetailCarousel::Back() {
    // Without this, an ad that loads late would still be put into the screen just left. The next
    // Open registers again through its call for page 0.
    if (AdmobNativeLoader* loader = DetailLoader()) loader->UnregisterAdListener(this, &ScreenDetailCarousel::OnNativeAdLoaded);
    StopPlayer();
    if (wallpapersUI) wallpapersUI->ExitScreenDetailCarousel();
}

}  // namespace app
