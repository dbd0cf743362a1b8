/*
 * Plays a timed preparation in front of the apply button. Open binds the layout variant, resets
 * the bar, button, steps and words, then starts RunTasks, which advances them frame by frame and
 * finally enables the button. The ad runs beside it: a native ad comes through a listener on the
 * setup loader, a banner is shown at once. RunTasks and the ad callback both work on the variant
 * held in viewHolder, so it has to be bound before either starts. Back ends the listening and the
 * routine before it leaves the screen.
 */
#include "app/catalog/ScreenPrepare.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/ads/AdmobNativePresenter.h"
#include "app/ads/Session.h"
#include "app/catalog/ScreenPrepareViewHolder.h"
#include "app/catalog/WallpaperCaption.h"
#include "app/catalog/WallpaperItem.h"
#include "app/catalog/WallpapersUI.h"
#include "app/services/Constants.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/ColorUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

PELLAR_COMPONENT(ScreenPrepare) {
    t.Field("wallpapersUI", &ScreenPrepare::wallpapersUI);
    t.Field("adManager", &ScreenPrepare::adManager);
    t.Field("caption", &ScreenPrepare::caption);
    t.Field("headerSubtitle", &ScreenPrepare::headerSubtitle);
    t.Field("readySubtitle", &ScreenPrepare::readySubtitle);
    t.Field("readyHero", &ScreenPrepare::readyHero);
    t.Field("readyHint", &ScreenPrepare::readyHint);
    t.Field("layoutBannerBottom", &ScreenPrepare::layoutBannerBottom);
    t.Field("layoutNativeBottom", &ScreenPrepare::layoutNativeBottom);
    t.Field("layoutNativeMid", &ScreenPrepare::layoutNativeMid);
    t.Operation("Back", &ScreenPrepare::Back);
    t.Operation("OnClickApply", &ScreenPrepare::OnClickApply);
}

namespace {
std::string ReadString(const char* key) { return platform::RemoteConfigClient::Instance().GetValue(key).StringValue(); }

void SetObjectActive(const engine::Ref<ScreenPrepareViewHolder>& holder, bool active) {
    if (holder) holder->GetSceneObject()->SetActive(active);
}
}  // namespace

float ScreenPrepare::SmoothProgress(float u) {
    // The clamp matters at the end, where the last frame can carry elapsed past duration; the
    // curve would bend down again above 1. For example, u = 0.25 gives 0.1875 - 0.03125 = 0.15625,
    // and u = 0.5 gives exactly 0.5.
    u = std::clamp(u, 0.0f, 1.0f);
    return 3.0f * u * u - 2.0f * u * u * u;
}

bool ScreenPrepare::IsNativeAdEnabled(const std::string& layoutName) {
    return layoutName == Constants::RC_SETUP_LAYOUT_TYPE_NATIVE_BOTTOM || layoutName == Constants::RC_SETUP_LAYOUT_TYPE_NATIVE_MID;
}

AdmobNativeLoader* ScreenPrepare::SetupLoader() const { return adManager ? adManager->GetNativeSetup() : nullptr; }

void ScreenPrepare::OnDestroy() {
    if (AdmobNativeLoader* loader = SetupLoader()) loader->UnregisterAdListener(this, &ScreenPrepare::OnNativeAdLoaded);
}

void ScreenPrepare::BindViewHolder(const std::string& layoutName) {
    if (layoutName == Constants::RC_SETUP_LAYOUT_TYPE_NATIVE_MID) viewHolder = layoutNativeMid;
    else if (layoutName == Constants::RC_SETUP_LAYOUT_TYPE_BANNER_BOTTOM) viewHolder = layoutBannerBottom;
    else viewHolder = layoutNativeBottom;
    ScreenPrepareViewHolder* chosen = viewHolder.Get();
    for (const auto* holder : {&layoutBannerBottom, &layoutNativeBottom, &layoutNativeMid})
        SetObjectActive(*holder, holder->Get() == chosen);
    // Cleared first so that no animator of the previously bound variant is still driven. A missing
    // step text, or one without an Animator, leaves its slot empty, which SetStep ignores.
    textAnimators = {};
    if (!chosen) return;
    const engine::Ref<engine::ui::Text>* texts[] = {&chosen->text1, &chosen->text2, &chosen->text3, &chosen->text4};
    for (size_t i = 0; i < textAnimators.size(); ++i)
        if (*texts[i]) textAnimators[i] = (*texts[i])->GetSceneObject()->GetComponent<engine::Animator>();
}

// Both flags are written on every call, so they are never true together: Idle is false/false,
// Running true/false and Completed false/true.
void ScreenPrepare::SetStep(int index, StepState state) {
    if (index < 0 || index >= static_cast<int>(textAnimators.size())) return;
    engine::Animator* animator = textAnimators[static_cast<size_t>(index)].Get();
    if (!animator) return;
    animator->SetBool("running", state == StepState::Running);
    animator->SetBool("completed", state == StepState::Completed);
}

void ScreenPrepare::ShowReady(bool ready) {
    // The order must match workingWords: index 0 is banner bottom, 1 native bottom, 2 native mid.
    const engine::Ref<ScreenPrepareViewHolder>* holders[] = {&layoutBannerBottom, &layoutNativeBottom, &layoutNativeMid};
    auto text = [](const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); };
    // The layout's own words have to be read before any ready words overwrite them. Open calls
    // ShowReady(false) before starting the routine, so the first call always comes in time; later
    // calls reuse the stored copy.
    if (!wordsTaken) {
        for (size_t i = 0; i < workingWords.size(); ++i) {
            workingWords[i].subtitle = text(headerSubtitle);
            if (ScreenPrepareViewHolder* holder = holders[i]->Get()) {
                workingWords[i].hero = text(holder->heroText);
                workingWords[i].hint = text(holder->hintText);
            }
        }
        wordsTaken = true;
    }
    // Empty ready words mean the text is left untouched in both directions, since it was never
    // replaced and needs no restoring.
    auto set = [](const engine::Ref<engine::ui::Text>& t, const std::string& readyWords, const std::string& working, bool isReady) {
        if (t && !readyWords.empty()) t->SetText(isReady ? readyWords : working);
    };
    set(headerSubtitle, readySubtitle, workingWords[0].subtitle, ready);
    // All variants are updated, not just the bound one, so a variant chosen at a later opening
    // does not still show the ready words.
    for (size_t i = 0; i < workingWords.size(); ++i) {
        if (ScreenPrepareViewHolder* holder = holders[i]->Get()) {
            set(holder->heroText, readyHero, workingWords[i].hero, ready);
            set(holder->hintText, readyHint, workingWords[i].hint, ready);
        }
    }
}

void ScreenPrepare::Open(const std::shared_ptr<const WallpaperItem>& item) {
    if (!GetSceneObject()->ActiveSelf()) GetSceneObject()->SetActive(true);
    if (caption && item) caption->Show(*item);
    firebaseLayoutType = ReadString(Constants::RC_SETUP_LAYOUT);
    BindViewHolder(firebaseLayoutType);
    if (ScreenPrepareViewHolder* holder = viewHolder.Get()) {
        if (holder->progressBar) holder->progressBar->SetValue(0);
        if (holder->btnApply) {
            // Locked here and unlocked by RunTasks alone, so a second opening must also wait out
            // the full time.
            holder->btnApply->SetInteractable(false);
            // The parse's result is used whether it succeeded or not: a bad text leaves transparent black.
            engine::Color color(0, 0, 0, 0);
            engine::ColorUtility::TryParseHtmlString(ReadString(Constants::RC_SETUP_BTN_APPLY_COLOR), color);
            if (auto* image = holder->btnApply->GetSceneObject()->GetComponent<engine::ui::Image>()) image->SetColor(color);
        }
    }
    // The steps and words are reset before the routine starts, because RunTasks marks step 0 as
    // running and a later reset could wipe that mark.
    for (int i = 0; i < 4; ++i) SetStep(i, StepState::Idle);
    ShowReady(false);
    StartRoutine(RunTasks());
    // Decided by the layout name, not by the bound variant: an unknown name binds native bottom
    // but gets the banner.
    if (IsNativeAdEnabled(firebaseLayoutType)) DisplayNativeWhenReady();
    else if (adManager) adManager->ShowBannerSetup();
}

engine::Routine ScreenPrepare::RunTasks() {
    duration = engine::Random::Range(MIN_PREPARE_TIME, MAX_PREPARE_TIME);
    // A quarter of the time per step. With a duration of 6 seconds the deadlines fall at 1.5, 3,
    // 4.5 and 6.
    const float stepDuration = duration * (1.0f / TASKS_COUNT);
    float nextDeadline = stepDuration;
    elapsed = 0;
    int completed = 0;
    SetStep(0, StepState::Running);
    while (true) {
        // Fetched anew on each pass, so no raw holder pointer is kept across the co_await.
        ScreenPrepareViewHolder* holder = viewHolder.Get();
        // Tested before the frame's time is added, so the bar is drawn full in one pass and the
        // button unlocks in the next.
        if (elapsed >= duration) {
            if (holder && holder->btnApply) holder->btnApply->SetInteractable(true);
            ShowReady(true);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        if (holder && holder->progressBar) holder->progressBar->SetValue(SmoothProgress(elapsed / duration));
        // One step at most a frame, however long the frame was.
        if (elapsed > nextDeadline && completed < 4) {
            nextDeadline += stepDuration;
            SetStep(completed, StepState::Completed);
            ++completed;
            if (completed < 4) SetStep(completed, StepState::Running);
        }
        co_await engine::NextFrame();
    }
}

void ScreenPrepare::DisplayNativeWhenReady() {
    if (Session::AdsHidden()) {
        if (nativeView) nativeView->SetActive(false);
        return;
    }
    if (AdmobNativeLoader* loader = SetupLoader()) loader->RegisterAdListener(this, &ScreenPrepare::OnNativeAdLoaded);
}

// The view is created with the first ad and then reused; its parent is the variant's ad slot or,
// failing that, the screen itself.
void ScreenPrepare::OnNativeAdLoaded(AdmobNativeLoader*, const std::shared_ptr<platform::NativeAd>& nativeAd) {
    if (!nativeView && adManager) {
        engine::SceneObject* parent = viewHolder && viewHolder->adParent ? viewHolder->adParent.Get() : GetSceneObject();
        nativeView = adManager->CreateNativeSetup(parent);
        if (nativeView) nativeView->SetActive(true);
    }
    if (!nativeView) return;
    if (auto* presenter = nativeView->GetComponent<AdmobNativePresenter>()) {
        presenter->SetCtaColor(ReadString(Constants::RC_NATIVE_SETUP_CTA_COLOR));
        presenter->DisplayAd(nativeAd);
    }
    // Needed for a reused view as well: DisplayNativeWhenReady may have hidden it at an earlier
    // opening while ads were hidden.
    nativeView->SetActive(true);
}

void ScreenPrepare::OnClickApply() {
    if (wallpapersUI) wallpapersUI->ClickApplyScreenPrepare();
}

void ScreenPrepare::Back() {
    // Unregistering comes before the reload below, so the fresh ad is not delivered to a screen
    // being left.
    if (AdmobNativeLoader* loader = SetupLoader()) loader->UnregisterAdListener(this, &ScreenPrepare::OnNativeAdLoaded);
    if (adManager) adManager->HideBannerSetup();
    // Stops RunTasks in mid-run; otherwise it would go on moving the bar and unlock the button
    // after the screen was left.
    StopAllRoutines();
    if (IsNativeAdEnabled(firebaseLayoutType) && adManager) adManager->ReloadNativeSetup();
    if (wallpapersUI) wallpapersUI->ExitScreenPrepare();
}

}  // namespace app
