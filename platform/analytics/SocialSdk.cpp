/*
 * Finds the SDK through the current platform services at every call.
 */
#include "platform/analytics/SocialSdk.h"

#include "platform/PlatformServices.h"

namespace platform {

SocialSdk& SocialSdk::Instance() { return PlatformServices::Current().Social(); }

}  // namespace platform
