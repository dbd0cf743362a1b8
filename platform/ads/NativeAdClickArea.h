#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace platform {

class DesktopNativeAd;

// What the desktop mobile ads SDK puts on an object that an ad registered as one of its areas: a
// tap on it (pressed and released there, as the UI's event system reports it) is a click of the
// ad it belongs to now. An object registered again by a later ad belongs to that one.
class NativeAdClickArea : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    void SetAd(std::weak_ptr<DesktopNativeAd> value) { ad = std::move(value); }
    std::shared_ptr<DesktopNativeAd> Ad() const { return ad.lock(); }

    bool TakesPress() const override { return true; }
    void OnPointerClick(const engine::ui::PointerEventData& data) override;

private:
    std::weak_ptr<DesktopNativeAd> ad;
};

}  // namespace platform
