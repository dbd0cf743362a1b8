/*
 * Keeps the process-wide ads helper in one slot, which Instance fills on first use with a helper
 * on the persistent data folder and ResetInstance empties.
 */
#include "platform/AdsHelper.h"

#include <memory>

#include "engine/core/Application.h"
#include "platform/DesktopAdsHelper.h"

namespace platform {

namespace {
std::shared_ptr<DesktopAdsHelper>& Slot() {
    static std::shared_ptr<DesktopAdsHelper> instance;
    return instance;
}
}  // namespace

AdsHelper& AdsHelper::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<DesktopAdsHelper>(engine::Application::PersistentDataPath());
    return *slot;
}

void AdsHelper::ResetInstance() { Slot().reset(); }

// Returns null while no helper has been made; unlike Instance, it never makes one.
AdsHelper* AdsHelper::Peek() { return Slot().get(); }

DesktopAdsHelper& DesktopAdsHelper::Current() { return static_cast<DesktopAdsHelper&>(AdsHelper::Instance()); }

}  // namespace platform
