/*
 * Keeps one DesktopStoreReview, made by the first Instance call and destroyed by ResetInstance,
 * which invalidates references handed out earlier.
 */
#include "platform/StoreReview.h"

#include "platform/DesktopStoreReview.h"

namespace platform {

std::unique_ptr<StoreReview>& StoreReview::Slot() {
    static std::unique_ptr<StoreReview> instance;
    return instance;
}

StoreReview& StoreReview::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopStoreReview>();
    return *slot;
}

void StoreReview::ResetInstance() { Slot().reset(); }

}  // namespace platform
