/*
 * Looks up the analytics client through the current platform services on each call.
 */
#include "platform/analytics/AnalyticsClient.h"

#include "platform/PlatformServices.h"

namespace platform {

AnalyticsClient& AnalyticsClient::Instance() { return PlatformServices::Current().Analytics(); }

}  // namespace platform
