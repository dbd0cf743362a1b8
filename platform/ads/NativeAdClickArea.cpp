/*
 * Forwards a tap to the ad the object currently belongs to, and ignores it once that ad is gone.
 */
#include "platform/ads/NativeAdClickArea.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "platform/ads/DesktopNativeAd.h"

namespace platform {

PELLAR_COMPONENT(NativeAdClickArea) {}

void NativeAdClickArea::OnPointerClick(const engine::ui::PointerEventData&) {
    if (auto target = ad.lock()) target->Click();
}

}  // namespace platform
