/*
 * Runs the home screen's category buttons and its native ad. Start wires the buttons once, while
 * Open can run many times and chooses the visible button set, asks for a detail ad and begins
 * listening for the home ad. A loaded ad arrives through OnNativeAdLoaded, which builds the view
 * the first time and refills it afterwards. Opening a category ends the listening and hides the
 * view until the next Open.
 */
#include "app/catalog/ScreenHomeCategories.h"

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/ads/Session.h"
#include "app/catalog/WallpapersUI.h"
#include "app/services/Constants.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

PELLAR_COMPONENT(ScreenHomeCategories) {
    t.Field("wallpapersUI", &ScreenHomeCategories::wallpapersUI);
    t.Field("adManager", &ScreenHomeCategories::adManager);
    t.Field("buttonCategoryPremium", &ScreenHomeCategories::buttonCategoryPremium);
    t.Field("buttonCategoryHot", &ScreenHomeCategories::buttonCategoryHot);
    t.Field("buttonCategoryFresh", &ScreenHomeCategories::buttonCategoryFresh);
    t.Field("LayoutB_buttonCategoryPremium", &ScreenHomeCategories::LayoutB_buttonCategoryPremium);
    t.Field("LayoutB_buttonCategoryHot", &ScreenHomeCategories::LayoutB_buttonCategoryHot);
    t.Field("LayoutB_buttonCategoryFresh", &ScreenHomeCategories::LayoutB_buttonCategoryFresh);
    t.Field("CategoryPremium", &ScreenHomeCategories::CategoryPremium);
    t.Field("CategoryHot", &ScreenHomeCategories::CategoryHot);
    t.Field("CategoryFresh", &ScreenHomeCategories::CategoryFresh);
    t.Operation("Open", &ScreenHomeCategories::Open);
    t.Operation("OpenCategoryPremium", &ScreenHomeCategories::OpenCategoryPremium);
    t.Operation("OpenCategoryHot", &ScreenHomeCategories::OpenCategoryHot);
    t.Operation("OpenCategoryFresh", &ScreenHomeCategories::OpenCategoryFresh);
}

namespace {
constexpr int CLICK_TAG = 1;

// An unassigned button is skipped, so a scene that carries just one of the two sets still works.
void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (button) button->GetSceneObject()->SetActive(shown);
}
}  // namespace

void ScreenHomeCategories::Start() {
    // Takes the operation as a member pointer so both copies of a button lead to the same method.
    // The handler captures this as a raw pointer, and the pair of this and CLICK_TAG is the key by
    // which OnDestroy removes it again; both calls must use the same tag.
    auto attach = [this](const engine::Ref<engine::ui::Button>& button, void (ScreenHomeCategories::*op)()) {
        if (button) button->OnClick().Add(this, CLICK_TAG, [this, op] { (this->*op)(); });
    };
    attach(buttonCategoryPremium, &ScreenHomeCategories::OpenCategoryPremium);
    attach(LayoutB_buttonCategoryPremium, &ScreenHomeCategories::OpenCategoryPremium);
    attach(buttonCategoryHot, &ScreenHomeCategories::OpenCategoryHot);
    attach(LayoutB_buttonCategoryHot, &ScreenHomeCategories::OpenCategoryHot);
    attach(buttonCategoryFresh, &ScreenHomeCategories::OpenCategoryFresh);
    attach(LayoutB_buttonCategoryFresh, &ScreenHomeCategories::OpenCategoryFresh);
}

void ScreenHomeCategories::OnDestroy() {
    for (auto* button : {&buttonCategoryPremium, &buttonCategoryHot, &buttonCategoryFresh, &LayoutB_buttonCategoryPremium,
                         &LayoutB_buttonCategoryHot, &LayoutB_buttonCategoryFresh})
        if (*button) (*button)->OnClick().Remove(this, CLICK_TAG);
    // The listener is bound to this object, so it must not outlive it. The call is made even if
    // OpenCategory has already unregistered or Open never ran.
    if (AdmobNativeLoader* loader = HomeLoader()) loader->UnregisterAdListener(this, &ScreenHomeCategories::OnNativeAdLoaded);
}

// Null without an ad manager or when the manager returns no home loader; callers test the result
// before using it.
AdmobNativeLoader* ScreenHomeCategories::HomeLoader() const { return adManager ? adManager->GetNativeHome() : nullptr; }

void ScreenHomeCategories::Open() {
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    std::string position = platform::RemoteConfigClient::Instance().GetValue(Constants::RC_HOME_NATIVE_POSITION).StringValue();
    // Only the exact "top" value selects the LayoutB set. An unknown or empty position counts as
    // not top and shows the plain set, so the two sets are never shown together.
    bool top = position == Constants::RC_HOME_NATIVE_POS_TOP;
    SetShown(LayoutB_buttonCategoryPremium, top);
    SetShown(LayoutB_buttonCategoryHot, top);
    SetShown(LayoutB_buttonCategoryFresh, top);
    SetShown(buttonCategoryPremium, !top);
    SetShown(buttonCategoryHot, !top);
    SetShown(buttonCategoryFresh, !top);
    // Requests the detail ad while the user is still choosing, ahead of the screen that will show
    // it.
    if (adManager) adManager->ReloadNativeDetail();
    DisplayNativeWhenReady();
}

void ScreenHomeCategories::DisplayNativeWhenReady() {
    if (Session::AdsHidden()) {
        if (nativeView) nativeView->SetActive(false);
        return;
    }
    // OpenCategory hid the view, so coming back has to show it again. On the first opening there
    // is none yet, and OnNativeAdLoaded creates it.
    if (nativeView) nativeView->SetActive(true);
    if (AdmobNativeLoader* loader = HomeLoader()) loader->RegisterAdListener(this, &ScreenHomeCategories::OnNativeAdLoaded);
}

void ScreenHomeCategories::OnNativeAdLoaded(AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>& nativeAd) {
    // Creation waits for the first ad, so no empty frame appears before there is something to
    // show. Later ads go into the same view.
    if (!nativeView && adManager) {
        nativeView = adManager->CreateNativeHomeCategories(GetSceneObject());
        if (nativeView) nativeView->SetActive(true);
    }
    if (!nativeView) return;
    if (auto* presenter = nativeView->GetComponent<AdmobNativePresenter>()) {
        presenter->SetCtaColor(platform::RemoteConfigClient::Instance().GetValue(Constants::RC_NATIVE_HOME_CTA_COLOR).StringValue());
        presenter->DisplayAd(nativeAd);
    }
}

void ScreenHomeCategories::OpenCategory(const std::shared_ptr<const WallpaperCategory>& category) {
    // This method does not deactivate the screen, so without unregistering, an ad that loads later
    // would still be displayed here underneath the carousel.
    if (AdmobNativeLoader* loader = HomeLoader()) loader->UnregisterAdListener(this, &ScreenHomeCategories::OnNativeAdLoaded);
    if (nativeView) nativeView->SetActive(false);
    if (wallpapersUI && category) wallpapersUI->OpenScreenDetailCarousel(category);
}

}  // namespace app
