#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/ads/NativeAd.h"
#include "platform/ads/NativeAdCreative.h"

namespace platform {

class NativeAdLoader;

// The asset areas a native ad registers, in the order views bind them.
enum class NativeAdAsset { AdChoicesLogo, Images, Icon, Headline, Body, CallToAction };
constexpr size_t NATIVE_AD_ASSET_COUNT = 6;
// "adChoicesLogo", "images", "icon", "headline", "body", "callToAction" (settings, records).
const char* NativeAdAssetName(NativeAdAsset asset);

// A native ad of the desktop mobile ads SDK, made from a test creative. It accepts a registration
// of a live scene object that shows on a canvas (it has a UI graphic, so it has an area a tap can
// land on) unless the ad unit's settings refuse that asset, and makes the object a click area of
// this ad; its clicks reach the clicked event of the loader that loaded it.
class DesktopNativeAd : public NativeAd, public std::enable_shared_from_this<DesktopNativeAd> {
public:
    DesktopNativeAd(std::shared_ptr<const NativeAdCreative> servedCreative, std::shared_ptr<NativeAdLoader> ownLoader,
                    std::set<NativeAdAsset> refusedAssets);

    std::shared_ptr<engine::Texture2D> GetAdChoicesLogoTexture() const override { return creative->adChoicesLogo; }
    const std::vector<std::shared_ptr<engine::Texture2D>>& GetTexture2DImages() const override { return creative->images; }
    std::shared_ptr<engine::Texture2D> GetIconTexture() const override { return creative->icon; }
    std::optional<std::string> GetHeadlineText() const override { return creative->headline; }
    std::optional<std::string> GetBodyText() const override { return creative->body; }
    std::optional<std::string> GetCallToActionText() const override { return creative->callToAction; }

    bool RegisterAdChoicesLogoObject(engine::SceneObject* object) override;
    bool RegisterImageObjects(const std::vector<engine::SceneObject*>& objects) override;
    bool RegisterIconObject(engine::SceneObject* object) override;
    bool RegisterHeadlineObject(engine::SceneObject* object) override;
    bool RegisterBodyObject(engine::SceneObject* object) override;
    bool RegisterCallToActionObject(engine::SceneObject* object) override;

    // The person clicks the ad: the loader's clicked event.
    void Click();
    // The live objects registered for an asset (destroyed ones read as gone).
    std::vector<engine::SceneObject*> Registered(NativeAdAsset asset) const;
    bool HasImpression() const { return impression; }
    const NativeAdCreative& Creative() const { return *creative; }
    const std::string& AdUnitId() const;

private:
    bool Register(NativeAdAsset asset, const std::vector<engine::SceneObject*>& objects);

    std::shared_ptr<const NativeAdCreative> creative;
    std::shared_ptr<NativeAdLoader> loader;
    std::set<NativeAdAsset> refused;
    std::array<std::vector<engine::Ref<engine::SceneObject>>, NATIVE_AD_ASSET_COUNT> registered;
    bool impression = false;
};

}  // namespace platform
