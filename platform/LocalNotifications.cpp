/*
 * Keeps one desktop notifications client for the process, built when Instance finds the slot
 * empty.
 */
#include "platform/LocalNotifications.h"

#include <memory>

#include "engine/core/Application.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/ServiceSettings.h"

namespace platform {

namespace {
std::unique_ptr<LocalNotifications>& Slot() {
    static std::unique_ptr<LocalNotifications> instance;
    return instance;
}
}  // namespace

LocalNotifications& LocalNotifications::Instance() {
    auto& slot = Slot();
    // The data path and settings section are looked up only for an empty slot.
    if (!slot)
        slot = std::make_unique<DesktopLocalNotifications>(engine::Application::PersistentDataPath(),
                                                          ServiceSettings::Section("notifications"));
    return *slot;
}

// References obtained from Instance earlier dangle after this.
void LocalNotifications::ResetInstance() { Slot().reset(); }

}  // namespace platform
