/*
 * Forwards to the current platform services on each call, caching nothing.
 */
#include "platform/notifications/LocalNotifications.h"

#include "platform/PlatformServices.h"

namespace platform {

LocalNotifications& LocalNotifications::Instance() { return PlatformServices::Current().Notifications(); }

}  // namespace platform
