/*
 * Looks up the ads SDK through the current platform services on each call.
 */
#include "platform/ads/MobileAds.h"

#include "platform/PlatformServices.h"

namespace platform {

MobileAds& MobileAds::Instance() { return PlatformServices::Current().MobileAdsSdk(); }

}  // namespace platform
