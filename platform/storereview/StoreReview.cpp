/*
 * Forwards to the review service held by the installed platform services.
 */
#include "platform/storereview/StoreReview.h"

#include "platform/PlatformServices.h"

namespace platform {

StoreReview& StoreReview::Instance() { return PlatformServices::Current().Review(); }

}  // namespace platform
