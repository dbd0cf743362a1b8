#pragma once
#include <memory>

namespace platform {

// The store-review part of the ads and notifications helper: whether the store's review prompt may
// be asked for now, and asking for it. The helper's own rules decide both. Main thread only.
class StoreReview {
public:
    // The store review of the installed platform services (PlatformServices).
    static StoreReview& Instance();

    virtual ~StoreReview() = default;
    virtual bool CanRequestReview() = 0;
    // Asks for the prompt when the rules allow it now; otherwise does nothing.
    virtual void RequestReview() = 0;
};

}  // namespace platform
