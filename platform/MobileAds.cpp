/*
 * Keeps one shared desktop ads object, made on first use and let go by ResetInstance.
 */
#include "platform/MobileAds.h"

#include <memory>

#include "engine/core/Application.h"
#include "platform/DesktopMobileAds.h"

namespace platform {

namespace {
std::shared_ptr<DesktopMobileAds>& Slot() {
    static std::shared_ptr<DesktopMobileAds> instance;
    return instance;
}
}  // namespace

MobileAds& MobileAds::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<DesktopMobileAds>(engine::Application::PersistentDataPath());
    return *slot;
}

void MobileAds::ResetInstance() { Slot().reset(); }

// The slot only ever holds a DesktopMobileAds, which is what makes this unchecked downcast valid.
DesktopMobileAds& DesktopMobileAds::Current() { return static_cast<DesktopMobileAds&>(MobileAds::Instance()); }

}  // namespace platform
