/*
 * Fills the parts of a native view from an ad and registers them with the SDK. DisplayAd() and
 * SetCtaColor() only store their input; Update() sees the displayAd flag and calls Bind(), or
 * ShowInEditor() when an editor run has no ad. Both tell the layout, which captured the parts in
 * Start(), whether an icon and a body are present. Closing only deactivates the view's object, so
 * the listener registered with Session in Start() stays until OnDestroy().
 */
#include "app/ads/AdmobNativePresenter.h"

#include <string_view>

#include "app/ads/Session.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/ads/NativeAd.h"

namespace app {

PELLAR_COMPONENT(AdmobNativePresenter) {
    t.Field("CloseOnBackPress", &AdmobNativePresenter::CloseOnBackPress);
    t.Field("AdChoice", &AdmobNativePresenter::AdChoice);
    t.Field("AdImage", &AdmobNativePresenter::AdImage);
    t.Field("AdIcon", &AdmobNativePresenter::AdIcon);
    t.Field("Headline", &AdmobNativePresenter::Headline);
    t.Field("Body", &AdmobNativePresenter::Body);
    t.Field("CtaText", &AdmobNativePresenter::CtaText);
    t.Field("CtaButton", &AdmobNativePresenter::CtaButton);
    t.Operation("Close", &AdmobNativePresenter::Close);
}

namespace {

// Gives null for a part left empty in the template; SetActive() below accepts null, so callers
// need no test of their own.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& part) {
    T* p = part.Get();
    return p ? p->GetSceneObject() : nullptr;
}

void SetActive(engine::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// The result points into the caller's characters and must not outlive them. For " #FFF " the first
// kept index is 1 and the last is 4, so four characters remain; blanks alone give an empty result.
std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

void AdmobNativePresenter::Start() {
    // The layout has to know the parts before the first Arrange() call, and it captures them
    // before any of them is hidden.
    layout.Capture(GetSceneObject(), ObjectOf(AdIcon), Headline.Get(), ObjectOf(Body));
    // An empty view shows nothing but its background.
    SetActive(ObjectOf(AdChoice), false);
    SetActive(ObjectOf(AdImage), false);
    SetActive(ObjectOf(AdIcon), false);
    SetActive(ObjectOf(Headline), false);
    SetActive(ObjectOf(Body), false);
    SetActive(CtaButton.Get(), false);
    Session::RegisterHideAdsListener(this, &AdmobNativePresenter::OnHideAds);
}

void AdmobNativePresenter::OnDestroy() {
    // A destroyed view leaves the notice's list, so later notices reach the live views only.
    Session::DropHideAdsListener(this, &AdmobNativePresenter::OnHideAds);
}

// A null ad passes this test and still sets the flag: an editor run then shows the filled
// template, while elsewhere nothing is bound until a real ad arrives.
void AdmobNativePresenter::DisplayAd(std::shared_ptr<platform::NativeAd> ad) {
    if (ad && ad == nativeAd) return;
    nativeAd = std::move(ad);
    displayAd = true;
}

// The colour reaches the button only while an ad is being bound, so it has to be set before that;
// a later call does not recolour a button already bound.
void AdmobNativePresenter::SetCtaColor(const std::string& colorText) {
    // The same forms as the apply button's colour keys: #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name.
    engine::Color parsed;
    ctaColor = engine::ColorUtility::TryParseHtmlString(Trim(colorText), parsed) ? parsed : engine::Color::Clear();
}

void AdmobNativePresenter::Close() { GetSceneObject()->SetActive(false); }

void AdmobNativePresenter::OnHideAds(const void*, const HideAdsEvent&) { GetSceneObject()->SetActive(false); }

void AdmobNativePresenter::Update() {
    if (displayAd && nativeAd) {
        // Cleared first, so each accepted ad is bound, and its objects registered, once.
        displayAd = false;
        Bind();
    }
    // The flag is still set here only when no ad is held, since the branch above has cleared it
    // otherwise.
    if (engine::Application::IsEditor() && displayAd) {
        displayAd = false;
        ShowInEditor();
    }
    if (CloseOnBackPress && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

// A part left empty in the template is passed over. Image, icon, headline and body are registered
// only when the ad supplies them; otherwise the part is hidden, so that content from an earlier ad
// does not stay visible.
void AdmobNativePresenter::Bind() {
    platform::NativeAd& ad = *nativeAd;
    if (engine::ui::RawImage* choice = AdChoice.Get()) {
        choice->GetSceneObject()->SetActive(true);
        choice->SetTexture(ad.GetAdChoicesLogoTexture());
        ad.RegisterAdChoicesLogoObject(choice->GetSceneObject());
    }
    if (engine::ui::RawImage* image = AdImage.Get()) {
        const auto& images = ad.GetTexture2DImages();
        if (!images.empty() && images[0]) {
            image->GetSceneObject()->SetActive(true);
            image->SetTexture(images[0]);
            // The ratio is width over height, so an image of 1200 by 600 gives 2.0. Only the first
            // image is used.
            if (auto* fitter = image->GetComponent<engine::ui::AspectRatioFitter>())
                fitter->SetAspectRatio(static_cast<float>(images[0]->Width()) / static_cast<float>(images[0]->Height()));
            ad.RegisterImageObjects({image->GetSceneObject()});
        } else {
            image->GetSceneObject()->SetActive(false);
        }
    }
    // Both stay false when the template has no such part, so the layout treats that like an ad
    // without one.
    bool hasIcon = false, hasBody = false;
    if (engine::ui::RawImage* icon = AdIcon.Get()) {
        auto texture = ad.GetIconTexture();
        hasIcon = texture != nullptr;
        if (!texture) {
            icon->GetSceneObject()->SetActive(false);
        } else {
            icon->SetColor(engine::Color::White());
            icon->SetTexture(texture);
            icon->GetSceneObject()->SetActive(true);
            ad.RegisterIconObject(icon->GetSceneObject());
        }
    }
    if (engine::ui::Text* headline = Headline.Get()) {
        std::optional<std::string> text = ad.GetHeadlineText();
        if (HasText(text)) {
            headline->GetSceneObject()->SetActive(true);
            headline->SetText(*text);
            ad.RegisterHeadlineObject(headline->GetSceneObject());
        } else {
            headline->GetSceneObject()->SetActive(false);
        }
    }
    if (engine::ui::Text* body = Body.Get()) {
        std::optional<std::string> text = ad.GetBodyText();
        hasBody = HasText(text);
        if (hasBody) {
            body->GetSceneObject()->SetActive(true);
            body->SetText(*text);
            ad.RegisterBodyObject(body->GetSceneObject());
        } else {
            body->GetSceneObject()->SetActive(false);
        }
    }
    engine::ui::Text* ctaText = CtaText.Get();
    engine::SceneObject* button = CtaButton.Get();
    // Text and button are needed together, one to fill and the other to register as the click
    // area. A refused registration is only logged, and the view stays up.
    if (ctaText && button) {
        button->SetActive(true);
        std::optional<std::string> text = ad.GetCallToActionText();
        if (HasText(text)) {
            ctaText->SetText(*text);
            if (auto* background = button->GetComponent<engine::ui::Image>()) background->SetColor(ctaColor);
            if (!ad.RegisterCallToActionObject(button))
                engine::Log::Warning("AdmobNativePresenter - unable to register cta", GetSceneObject());
        }
    }
    // Comes last because hasIcon and hasBody are final only now.
    layout.Arrange(hasIcon, hasBody);
}

// Works without an ad: the parts are turned on with whatever the template already holds, and
// nothing is registered with the SDK.
void AdmobNativePresenter::ShowInEditor() {
    for (engine::SceneObject* o : {ObjectOf(AdChoice), ObjectOf(AdImage), ObjectOf(AdIcon), ObjectOf(Headline), ObjectOf(Body),
                                   ObjectOf(CtaText), CtaButton.Get()})
        SetActive(o, true);
    layout.Arrange(true, true);
    if (engine::ui::RawImage* image = AdImage.Get()) {
        auto* fitter = image->GetComponent<engine::ui::AspectRatioFitter>();
        const auto& texture = image->GetTexture();
        // The height test keeps the division from having a zero divisor.
        if (fitter && texture && texture->Height() > 0)
            fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    }
    if (engine::SceneObject* button = CtaButton.Get())
        if (auto* background = button->GetComponent<engine::ui::Image>()) background->SetColor(ctaColor);
}

}  // namespace app
