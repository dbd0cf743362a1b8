/*
 * Accepts or refuses scene objects as the areas of one served ad and routes their clicks. The
 * public registration methods go through Register, which files the objects under their asset and
 * points each object's click area at this ad. A tap then runs from the click area to Click and on
 * to the loader's event. The ad owns its loader, while click areas hold the ad weakly, so a
 * registered object does not keep it alive.
 */
#include "platform/ads/DesktopNativeAd.h"

#include "engine/ui/Graphic.h"
#include "platform/ads/NativeAdClickArea.h"
#include "platform/ads/NativeAdLoader.h"

namespace platform {

const char* NativeAdAssetName(NativeAdAsset asset) {
    switch (asset) {
        case NativeAdAsset::AdChoicesLogo: return "adChoicesLogo";
        case NativeAdAsset::Images: return "images";
        case NativeAdAsset::Icon: return "icon";
        case NativeAdAsset::Headline: return "headline";
        case NativeAdAsset::Body: return "body";
        case NativeAdAsset::CallToAction: return "callToAction";
    }
    return "?";
}

DesktopNativeAd::DesktopNativeAd(std::shared_ptr<const NativeAdCreative> servedCreative,
                                 std::shared_ptr<NativeAdLoader> ownLoader, std::set<NativeAdAsset> refusedAssets)
    : creative(std::move(servedCreative)), loader(std::move(ownLoader)), refused(std::move(refusedAssets)) {}

const std::string& DesktopNativeAd::AdUnitId() const { return loader->AdUnitId(); }

bool DesktopNativeAd::Register(NativeAdAsset asset, const std::vector<engine::SceneObject*>& objects) {
    if (objects.empty() || refused.count(asset)) return false;
    // Check the whole list before changing anything: one good object plus one null returns false
    // and leaves the earlier registration as it was.
    for (engine::SceneObject* o : objects)
        if (!o || !o->GetComponent<engine::ui::Graphic>()) return false;
    // The enum value is the array index, so Icon uses slot 2. A new registration replaces the old
    // list.
    auto& slot = registered[static_cast<size_t>(asset)];
    slot.clear();
    for (engine::SceneObject* o : objects) {
        slot.emplace_back(o);
        // Reuse an area left by an earlier ad, so a recycled object is retargeted instead of
        // getting a second one.
        auto* area = o->GetComponent<NativeAdClickArea>();
        if (!area) area = o->AddComponent<NativeAdClickArea>();
        area->SetAd(weak_from_this());
    }
    impression = true;
    return true;
}

bool DesktopNativeAd::RegisterAdChoicesLogoObject(engine::SceneObject* o) { return Register(NativeAdAsset::AdChoicesLogo, {o}); }
bool DesktopNativeAd::RegisterImageObjects(const std::vector<engine::SceneObject*>& o) { return Register(NativeAdAsset::Images, o); }
bool DesktopNativeAd::RegisterIconObject(engine::SceneObject* o) { return Register(NativeAdAsset::Icon, {o}); }
bool DesktopNativeAd::RegisterHeadlineObject(engine::SceneObject* o) { return Register(NativeAdAsset::Headline, {o}); }
bool DesktopNativeAd::RegisterBodyObject(engine::SceneObject* o) { return Register(NativeAdAsset::Body, {o}); }
bool DesktopNativeAd::RegisterCallToActionObject(engine::SceneObject* o) { return Register(NativeAdAsset::CallToAction, {o}); }

void DesktopNativeAd::Click() { loader->NativeAdClicked.Invoke(); }

std::vector<engine::SceneObject*> DesktopNativeAd::Registered(NativeAdAsset asset) const {
    std::vector<engine::SceneObject*> out;
    for (const auto& r : registered[static_cast<size_t>(asset)])
        if (engine::SceneObject* o = r.Get()) out.push_back(o);
    return out;
}

}  // namespace platform
