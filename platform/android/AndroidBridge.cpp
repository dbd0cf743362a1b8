/*
 * Finds the bridge through the current platform services at every call.
 */
#include "platform/android/AndroidBridge.h"

#include "platform/PlatformServices.h"

namespace platform {

AndroidBridge& AndroidBridge::Instance() { return PlatformServices::Current().Android(); }

}  // namespace platform
