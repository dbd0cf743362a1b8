/*
 * Finds the messaging client through the current platform services at every call.
 */
#include "platform/notifications/CloudMessaging.h"

#include "platform/PlatformServices.h"

namespace platform {

CloudMessaging& CloudMessaging::Instance() { return PlatformServices::Current().Messaging(); }

}  // namespace platform
