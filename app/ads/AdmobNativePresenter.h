#pragma once
#include <memory>
#include <string>

#include "app/ads/HideAdsEvent.h"
#include "app/ads/NativeAdLayout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui
namespace platform {
class NativeAd;
}

namespace app {

// The component on the root of every native ad view. A screen gives it the colour of its call to
// action and an ad; in the view's next frame step it binds the ad's parts to the view's, registers
// them with the SDK as the ad's areas (so the SDK counts the impression and turns taps on them into
// clicks), and hides the parts the ad does not have, closing the view up around them. It closes the view when ads become hidden by
// the click limit and, if so set, on the back key. Main thread only.
class AdmobNativePresenter : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the ad for the next frame step; the ad already shown changes nothing.
    void DisplayAd(std::shared_ptr<platform::NativeAd> ad);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name, as the apply button takes them (blanks
    // around it ignored); anything else is all components 0.
    void SetCtaColor(const std::string& colorText);
    void Close();

    const engine::Color& CtaColor() const { return ctaColor; }
    const std::shared_ptr<platform::NativeAd>& NativeAd() const { return nativeAd; }

    // Set in the template; each may be left empty.
    bool CloseOnBackPress = false;
    engine::Ref<engine::ui::RawImage> AdChoice;
    engine::Ref<engine::ui::RawImage> AdImage;  // with an AspectRatioFitter on its object
    engine::Ref<engine::ui::RawImage> AdIcon;
    engine::Ref<engine::ui::Text> Headline;
    engine::Ref<engine::ui::Text> Body;
    engine::Ref<engine::ui::Text> CtaText;
    engine::Ref<engine::SceneObject> CtaButton;  // with an Image, its background

private:
    void OnHideAds(const void* sender, const HideAdsEvent& event);
    void Bind();
    void ShowInEditor();

    std::shared_ptr<platform::NativeAd> nativeAd;
    bool displayAd = false;
    engine::Color ctaColor{0, 0, 0, 0};
    NativeAdLayout layout;
};

}  // namespace app
