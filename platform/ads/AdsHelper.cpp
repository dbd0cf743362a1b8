/*
 * Reaches the ads helper through the installed platform services; Peek checks that they are
 * installed and returns null otherwise.
 */
#include "platform/ads/AdsHelper.h"

#include "platform/PlatformServices.h"

namespace platform {

AdsHelper& AdsHelper::Instance() { return PlatformServices::Current().Ads(); }

AdsHelper* AdsHelper::Peek() { return PlatformServices::IsInstalled() ? PlatformServices::Current().PeekAds() : nullptr; }

}  // namespace platform
