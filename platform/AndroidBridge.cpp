/*
 * Holds one bridge for the process: Instance makes it when the slot is empty, and ResetInstance
 * destroys it, so references taken earlier dangle.
 */
#include "platform/AndroidBridge.h"

#include "platform/DesktopAndroidBridge.h"

namespace platform {

std::unique_ptr<AndroidBridge>& AndroidBridge::Slot() {
    static std::unique_ptr<AndroidBridge> instance;
    return instance;
}

AndroidBridge& AndroidBridge::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopAndroidBridge>();
    return *slot;
}

void AndroidBridge::ResetInstance() { Slot().reset(); }

}  // namespace platform
